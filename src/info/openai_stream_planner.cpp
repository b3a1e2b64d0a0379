/*
 * Turns a model name and a prompt into a ready streaming request for Chat Completions, without any
 * network access of its own. connectionFrom() gathers the settings, the constructor normalises
 * them, and streamPlan() combines them with the message and two readers, one for stream events and
 * one for a whole answer.
 */
#include "info/openai_stream_planner.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include "info/api_key.h"
#include "info/service_reply.h"

namespace lumivex::info {

namespace {

const QString serviceName = QStringLiteral("OpenAI");

}  // namespace

DescriptionResult readChatCompletion(const QJsonObject& answer)
{
    const auto list = answerList(answer, u"choices");
    if (const auto* failure = std::get_if<DescriptionResult>(&list))
        return *failure;
    // Refers into list, which has to stay alive as long as choices is used.
    const QJsonArray& choices = std::get<QJsonArray>(list);
    // Also reached when the field is missing or null, since answerList() gives an empty array for
    // both.
    if (choices.isEmpty())
        return DescriptionResult::failed(QStringLiteral("応答に選択肢 (choices) がありません"));
    const QJsonObject message = choices.first().toObject().value(u"message").toObject();
    const QJsonValue content = message.value(u"content");
    if (content.isString())
        return DescriptionResult::success(content.toString());
    // Missing and null content share one message; a number or an object, say, is named by its JSON
    // type.
    QString failure = content.isUndefined() || content.isNull()
                          ? QStringLiteral("最初の選択肢にメッセージの内容 (content) がありません")
                          : QStringLiteral("最初の選択肢のメッセージの内容 (content) が文字列ではなく%1です")
                                .arg(jsonTypeName(content));
    if (const QString refusal = message.value(u"refusal").toString(); !refusal.isEmpty())
        failure += QStringLiteral(" (拒否: ") + refusal + u')';
    return DescriptionResult::failed(failure);
}

OpenAiStreamPlanner::Connection OpenAiStreamPlanner::connectionFrom(const std::optional<QString>& keyArgument,
                                                                    const EnvironmentLookup& env,
                                                                    HttpOptions http)
{
    Connection connection;
    // Only an absent argument leads to the environment; a given empty one stays empty and makes
    // streamPlan() refuse.
    connection.apiKey = keyArgument
                            ? *keyArgument
                            : nonEmptyVariable(env, QStringLiteral("OPENAI_API_KEY")).value_or(QString());
    if (auto base = nonEmptyVariable(env, QStringLiteral("OPENAI_BASE_URL")))
        connection.baseUrl = *base;
    connection.http = std::move(http);
    return connection;
}

OpenAiStreamPlanner::OpenAiStreamPlanner(Connection connection) : connection_(std::move(connection))
{
    // A base ending in "/v1/" would otherwise give "/v1//chat/completions".
    connection_.baseUrl = withoutTrailingSlashes(std::move(connection_.baseUrl));
    connection_.apiKey = trimmedApiKey(connection_.apiKey);
}

StreamPlan OpenAiStreamPlanner::streamPlan(const QString& model, const QString& prompt) const
{
    StreamPlan plan;
    plan.service = serviceName;
    plan.apiKey = connection_.apiKey;
    plan.http = connection_.http;
    plan.endsAtDone = true;
    plan.readEvent = readChatCompletionChunk;
    plan.readWhole = readChatCompletion;
    // Checked before the key goes into a header. The plan returned here has its readers and
    // options but no request or body.
    if (const std::optional<QString> problem = keyCannotBeSent(
            connection_.apiKey, QStringLiteral("OPENAI_API_KEY か api_key を設定してください"))) {
        plan.cannotSend = serviceName + QStringLiteral(": ") + *problem;
        return plan;
    }

    plan.request = streamRequest(QUrl(connection_.baseUrl + QStringLiteral("/chat/completions")));
    // The key is added here because streamRequest() sets only headers that do not depend on the
    // service.
    plan.request.setRawHeader("Authorization", "Bearer " + connection_.apiKey.toUtf8());
    const QJsonObject message{{QStringLiteral("role"), QStringLiteral("user")},
                              {QStringLiteral("content"), prompt}};
    const QJsonObject body{{QStringLiteral("model"), model},
                           {QStringLiteral("messages"), QJsonArray{message}},
                           {QStringLiteral("stream"), true}};
    plan.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
    return plan;
}

}  // namespace lumivex::info
