#pragma once

#include <optional>

#include <QJsonObject>
#include <QString>

#include "info/environment_lookup.h"
#include "info/stream_planner.h"
#include "info/transport_rules.h"

namespace lumivex::info {

// The text of a 2xx Chat Completions answer, choices[0].message.content,
// or why there is none.
DescriptionResult readChatCompletion(const QJsonObject& answer);

// OpenAI's Chat Completions: one user message with "stream": true.
class OpenAiStreamPlanner final : public StreamPlanner {
public:
    struct Connection {
        QString apiKey;  // empty: no key, every request fails without being sent
        QString baseUrl = QStringLiteral("https://api.openai.com/v1");
        HttpOptions http;
    };

    // `keyArgument` absent: the key is OPENAI_API_KEY (empty counts as
    // unset). The base URL is OPENAI_BASE_URL when that is set.
    static Connection connectionFrom(const std::optional<QString>& keyArgument, const EnvironmentLookup& env,
                                     HttpOptions http = {});

    explicit OpenAiStreamPlanner(Connection connection);

    // POST {base}/chat/completions with the key as a bearer token.
    StreamPlan streamPlan(const QString& model, const QString& prompt) const override;

private:
    Connection connection_;
};

}  // namespace lumivex::info
