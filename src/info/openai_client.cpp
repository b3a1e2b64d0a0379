/*
 * Sends one prompt to a Chat Completions endpoint and turns the answer into a text or a failure
 * message. The constructor settles the base URL and key once; describe() and streamPlan() then
 * build on the same request and body helpers. describe() posts through the runner and reads its
 * outcome, while streamPlan() sends nothing and hands back a plan holding the request, the body
 * and the readers for the answer.
 */
#include "info/openai_client.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkRequest>
#include <QUrl>

#include "info/api_key.h"
#include "info/service_reply.h"

namespace lumivex::info {

namespace {

const QString serviceName = QStringLiteral("OpenAI");

// Carries the service name itself, because a request refused for its key never passes through
// readServiceReply(), which would add it.
QString missingKeyFailure()
{
    return serviceName +
           QStringLiteral(": APIキーがありません (OPENAI_API_KEY か api_key を設定してください)");
}

}  // namespace

DescriptionResult readChatCompletion(const QJsonObject& answer)
{
    // A missing or null choices comes back as an empty array and fails at the isEmpty() check
    // below; a value of another type comes back as a ready failure.
    const auto list = answerList(answer, u"choices");
    if (const auto* failure = std::get_if<DescriptionResult>(&list))
        return *failure;
    const QJsonArray& choices = std::get<QJsonArray>(list);
    if (choices.isEmpty())
        return DescriptionResult::failed(QStringLiteral("応答に選択肢 (choices) がありません"));
    // toObject() gives an empty object for a value of another type, so a malformed choice or
    // message ends up as missing content without checks of its own.
    const QJsonObject message = choices.first().toObject().value(u"message").toObject();
    const QJsonValue content = message.value(u"content");
    if (content.isString())
        return DescriptionResult::success(content.toString());
    QString failure = content.isUndefined() || content.isNull()
                          ? QStringLiteral("最初の選択肢にメッセージの内容 (content) がありません")
                          : QStringLiteral("最初の選択肢のメッセージの内容 (content) が文字列ではなく%1です")
                                .arg(jsonTypeName(content));
    // When there is no content because the model refused, the refusal text tells the user why.
    if (const QString refusal = message.value(u"refusal").toString(); !refusal.isEmpty())
        failure += QStringLiteral(" (拒否: ") + refusal + u')';
    return DescriptionResult::failed(failure);
}

OpenAiClient::Connection OpenAiClient::connectionFrom(const std::optional<QString>& keyArgument,
                                                      const EnvironmentLookup& env, HttpOptions http)
{
    Connection connection;
    // An argument that is present but empty is kept and does not fall back to the environment.
    connection.apiKey = keyArgument
                            ? *keyArgument
                            : nonEmptyVariable(env, QStringLiteral("OPENAI_API_KEY")).value_or(QString());
    if (auto base = nonEmptyVariable(env, QStringLiteral("OPENAI_BASE_URL")))
        connection.baseUrl = *base;
    connection.http = std::move(http);
    return connection;
}

// runner_ is built from connection_.http, which relies on connection_ being declared first. The
// slashes go because chatRequest() appends a path that starts with one.
OpenAiClient::OpenAiClient(Connection connection)
    : connection_(std::move(connection)), runner_(connection_.http)
{
    connection_.baseUrl = withoutTrailingSlashes(std::move(connection_.baseUrl));
    connection_.apiKey = trimmedApiKey(connection_.apiKey);
}

DescriptionResult OpenAiClient::describe(const QString& model, const QString& prompt)
{
    if (connection_.apiKey.isEmpty())
        return DescriptionResult::failed(missingKeyFailure());
    if (const std::optional<QString> problem = apiKeyProblem(connection_.apiKey))
        return DescriptionResult::failed(serviceName + QStringLiteral(": ") + *problem);

    const QJsonObject body = chatBody(model, prompt);
    const HttpOutcome outcome =
        runner_.post(chatRequest(), QJsonDocument(body).toJson(QJsonDocument::Compact));
    return readServiceReply(serviceName, outcome, connection_.http.deadlines, connection_.apiKey,
                            readChatCompletion);
}

QNetworkRequest OpenAiClient::chatRequest() const
{
    QNetworkRequest request =
        jsonPostRequest(QUrl(connection_.baseUrl + QStringLiteral("/chat/completions")));
    request.setRawHeader("Authorization", "Bearer " + connection_.apiKey.toUtf8());
    return request;
}

QJsonObject OpenAiClient::chatBody(const QString& model, const QString& prompt)
{
    const QJsonObject message{{QStringLiteral("role"), QStringLiteral("user")},
                              {QStringLiteral("content"), prompt}};
    return QJsonObject{{QStringLiteral("model"), model}, {QStringLiteral("messages"), QJsonArray{message}}};
}

info::StreamPlan OpenAiClient::streamPlan(const QString& model, const QString& prompt) const
{
    info::StreamPlan plan;
    plan.service = serviceName;
    plan.apiKey = connection_.apiKey;
    plan.http = connection_.http;
    plan.endsAtDone = true;
    plan.readEvent = info::readChatCompletionChunk;
    // The same reader as in describe(), for an answer that comes as one JSON body, which the
    // Accept header below allows.
    plan.readWhole = readChatCompletion;
    // A plan with cannotSend set is returned without URL, headers or body.
    if (connection_.apiKey.isEmpty()) {
        plan.cannotSend = missingKeyFailure();
        return plan;
    }
    if (const std::optional<QString> problem = apiKeyProblem(connection_.apiKey)) {
        plan.cannotSend = serviceName + QStringLiteral(": ") + *problem;
        return plan;
    }
    plan.request = chatRequest();
    plan.request.setRawHeader("Accept", "text/event-stream, application/json");
    QJsonObject body = chatBody(model, prompt);
    body.insert(QStringLiteral("stream"), true);
    plan.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
    return plan;
}

void OpenAiClient::cancel()
{
    runner_.cancel();
}

}  // namespace lumivex::info
