#pragma once

#include <optional>

#include <QJsonObject>
#include <QString>

#include "info/environment_lookup.h"
#include "info/stream_planner.h"
#include "info/transport_rules.h"

namespace lumivex::info {

// The text of a 2xx generateContent answer, the first candidate's parts
// joined without thought parts, or why there is none.
DescriptionResult readGeneratedContent(const QJsonObject& answer);

// Google's Gemini API, streamGenerateContent: one user turn, answered as
// server-sent events.
class GeminiStreamPlanner final : public StreamPlanner {
public:
    struct Connection {
        QString apiKey;  // empty: no key, every request fails without being sent
        QString baseUrl = QStringLiteral("https://generativelanguage.googleapis.com");
        HttpOptions http;
    };

    // `keyArgument` absent: the key is GOOGLE_API_KEY, else GEMINI_API_KEY
    // (empty counts as unset). The base URL is GOOGLE_GEMINI_BASE_URL when set.
    static Connection connectionFrom(const std::optional<QString>& keyArgument, const EnvironmentLookup& env,
                                     HttpOptions http = {});

    explicit GeminiStreamPlanner(Connection connection);

    // POST {base}/v1beta/models/{model}:streamGenerateContent?alt=sse with
    // the key in the x-goog-api-key header.
    StreamPlan streamPlan(const QString& model, const QString& prompt) const override;

private:
    Connection connection_;
};

}  // namespace lumivex::info
