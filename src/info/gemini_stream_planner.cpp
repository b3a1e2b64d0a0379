/*
 * Prepares streaming requests to Gemini and reads its complete answers. connectionFrom gathers key
 * and address, the constructor normalises both once, and streamPlan combines them with a model and
 * a prompt into a plan. Nothing is sent here: the plan carries the request, the body and the
 * functions that read the reply, or the reason it cannot be sent.
 */
#include "info/gemini_stream_planner.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include "info/api_key.h"
#include "info/service_reply.h"

namespace lumivex::info {

namespace {

const QString serviceName = QStringLiteral("Gemini");

// The model's part of the URL path, percent-encoded; absent for a name that
// could step out of the model's path.
std::optional<QString> modelPath(const QString& model)
{
    // Percent-encoding leaves dots as they are, so `..` would reach the path unchanged if it were
    // not refused here.
    for (const char16_t* forbidden : {u"..", u"?", u"#", u"&"}) {
        if (model.contains(QStringView(forbidden)))
            return std::nullopt;
    }
    const QString prefix = QStringLiteral("models/");
    // `models/x` and `x` give the same path. The prefix is taken off before encoding because its
    // slash would otherwise become `%2F`.
    const QString name = model.startsWith(prefix) ? model.sliced(prefix.size()) : model;
    return prefix + QString::fromLatin1(QUrl::toPercentEncoding(name));
}

}  // namespace

DescriptionResult readGeneratedContent(const QJsonObject& answer)
{
    const auto list = answerList(answer, u"candidates");
    if (const auto* failure = std::get_if<DescriptionResult>(&list))
        return *failure;
    const QJsonArray& candidates = std::get<QJsonArray>(list);
    if (candidates.isEmpty()) {
        QString failure = QStringLiteral("応答に候補 (candidates) がありません");
        // Missing or mistyped fields turn into empty objects and texts along this chain, so no
        // step needs its own check.
        const QString blocked = answer.value(u"promptFeedback").toObject().value(u"blockReason").toString();
        if (!blocked.isEmpty())
            failure += QStringLiteral(" (ブロック理由: ") + blocked + u')';
        return DescriptionResult::failed(failure);
    }
    const QJsonObject candidate = candidates.first().toObject();
    // Stays absent until a usable part is seen, which keeps an answer with an empty text part, a
    // success, apart from one with no text at all.
    std::optional<QString> text;
    for (const QJsonValue& part : candidate.value(u"content").toObject().value(u"parts").toArray()) {
        const QJsonObject fields = part.toObject();
        if (fields.value(u"thought").toBool() || !fields.value(u"text").isString())
            continue;
        text = text.value_or(QString()) + fields.value(QStringLiteral("text")).toString();
    }
    if (text)
        return DescriptionResult::success(*text);
    QString failure = QStringLiteral("応答にテキストがありません");
    const QString finishReason = candidate.value(u"finishReason").toString();
    if (!finishReason.isEmpty())
        failure += QStringLiteral(" (終了理由: ") + finishReason + u')';
    return DescriptionResult::failed(failure);
}

GeminiStreamPlanner::Connection GeminiStreamPlanner::connectionFrom(const std::optional<QString>& keyArgument,
                                                                    const EnvironmentLookup& env,
                                                                    HttpOptions http)
{
    Connection connection;
    // A key passed in wins even when it is empty; the variables are then not consulted.
    if (keyArgument) {
        connection.apiKey = *keyArgument;
    } else {
        connection.apiKey =
            nonEmptyVariable(env, QStringLiteral("GOOGLE_API_KEY"))
                .value_or(nonEmptyVariable(env, QStringLiteral("GEMINI_API_KEY")).value_or(QString()));
    }
    if (auto base = nonEmptyVariable(env, QStringLiteral("GOOGLE_GEMINI_BASE_URL")))
        connection.baseUrl = *base;
    connection.http = std::move(http);
    return connection;
}

GeminiStreamPlanner::GeminiStreamPlanner(Connection connection) : connection_(std::move(connection))
{
    connection_.baseUrl = withoutTrailingSlashes(std::move(connection_.baseUrl));
    // Trimmed once here, so the check, the header and the plan's copy of the key all use the same
    // value.
    connection_.apiKey = trimmedApiKey(connection_.apiKey);
}

StreamPlan GeminiStreamPlanner::streamPlan(const QString& model, const QString& prompt) const
{
    // The service name, key and readers are filled in before the checks, so a plan that returns
    // early with cannotSend still has them. Its request and body are left at their defaults.
    StreamPlan plan;
    plan.service = serviceName;
    plan.apiKey = connection_.apiKey;
    plan.http = connection_.http;
    plan.readEvent = readGeneratedContentChunk;
    plan.readWhole = readGeneratedContent;
    const std::optional<QString> path = modelPath(model);
    if (!path) {
        plan.cannotSend = serviceName + QStringLiteral(": モデル名 \"") + model +
                          QStringLiteral("\" は使えません (\"..\"、\"?\"、\"#\"、\"&\" を含んでいます)");
        return plan;
    }
    // Must come before the header is set below, as the key goes into it unchanged.
    if (const std::optional<QString> problem = keyCannotBeSent(
            connection_.apiKey,
            QStringLiteral("GEMINI_API_KEY、GOOGLE_API_KEY、google_api_key のどれかを設定してください"))) {
        plan.cannotSend = serviceName + QStringLiteral(": ") + *problem;
        return plan;
    }

    // The model's part is already encoded; strict mode makes a malformed address invalid instead
    // of repairing it by guesswork.
    QUrl url(
        connection_.baseUrl + QStringLiteral("/v1beta/") + *path + QStringLiteral(":streamGenerateContent"),
        QUrl::StrictMode);
    // Asks for the answer as server-sent events.
    url.setQuery(QStringLiteral("alt=sse"));
    plan.request = streamRequest(url);
    plan.request.setRawHeader("x-goog-api-key", connection_.apiKey.toUtf8());

    const QJsonObject part{{QStringLiteral("text"), prompt}};
    const QJsonObject content{{QStringLiteral("role"), QStringLiteral("user")},
                              {QStringLiteral("parts"), QJsonArray{part}}};
    // The body has the shape {"contents":[{"role":"user","parts":[{"text":prompt}]}]}, and the
    // JSON writer escapes quotes and line breaks in the prompt.
    const QJsonObject body{{QStringLiteral("contents"), QJsonArray{content}}};
    plan.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
    return plan;
}

}  // namespace lumivex::info
