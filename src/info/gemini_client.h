#pragma once

#include <optional>
#include <variant>

#include <QJsonObject>
#include <QString>

#include "info/description_client.h"
#include "info/environment_lookup.h"
#include "info/http_request_runner.h"
#include "info/stream_plan.h"

namespace lumivex::info {

// The text of a 2xx generateContent answer, the first candidate's parts
// joined without thought parts, or why there is none.
DescriptionResult readGeneratedContent(const QJsonObject& answer);

// Google's Gemini API, generateContent: one user turn, the first candidate's text.
class GeminiClient final : public DescriptionClient {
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

    explicit GeminiClient(Connection connection);

    // POST {base}/v1beta/models/{model}:generateContent with the key in the
    // x-goog-api-key header; the text is the first candidate's parts joined,
    // thought parts left out.
    DescriptionResult describe(const QString& model, const QString& prompt) override;
    void cancel() override;
    // POST ...:streamGenerateContent?alt=sse with the same body.
    info::StreamPlan streamPlan(const QString& model, const QString& prompt) const override;

private:
    // The request to `{model}:{method}`, or why there can be none.
    std::variant<QNetworkRequest, QString> contentRequest(const QString& model, const QString& method) const;
    static QByteArray contentBody(const QString& prompt);

    Connection connection_;
    HttpRequestRunner runner_;
};

}  // namespace lumivex::info
