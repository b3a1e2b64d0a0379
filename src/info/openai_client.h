#pragma once

#include <optional>

#include <QJsonObject>
#include <QString>

#include "info/description_client.h"
#include "info/environment_lookup.h"
#include "info/http_request_runner.h"
#include "info/stream_plan.h"

namespace lumivex::info {

// The text of a 2xx Chat Completions answer, choices[0].message.content,
// or why there is none.
DescriptionResult readChatCompletion(const QJsonObject& answer);

// OpenAI's Chat Completions: one user message, the reply's first choice.
class OpenAiClient final : public DescriptionClient {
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

    explicit OpenAiClient(Connection connection);

    // POST {base}/chat/completions; the text is choices[0].message.content.
    DescriptionResult describe(const QString& model, const QString& prompt) override;
    void cancel() override;
    // The same POST with "stream": true.
    info::StreamPlan streamPlan(const QString& model, const QString& prompt) const override;

private:
    QNetworkRequest chatRequest() const;
    static QJsonObject chatBody(const QString& model, const QString& prompt);

    Connection connection_;
    HttpRequestRunner runner_;
};

}  // namespace lumivex::info
