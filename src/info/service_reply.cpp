/*
 * Holds what the service clients share: building a streaming request, checking a key, and turning
 * an HTTP outcome into a DescriptionResult. readServiceReply() sorts an outcome into transport
 * failure, HTTP error, unreadable JSON or a parsed object for the service's own reader, then
 * cleans the text and masks the key whichever way it went.
 */
#include "info/service_reply.h"

#include <QJsonDocument>
#include <QJsonValue>

#include "info/api_key.h"
#include "info/safe_text.h"

namespace lumivex::info {

namespace {

// Status 400 with {"error": {"code": "bad_model", "message": "No such model"}} becomes "HTTP 400
// bad_model: No such model". A body that is not JSON parses to an empty document, so only the
// status and the no-message note remain.
QString describeHttpError(int status, const QByteArray& body)
{
    QString text = QStringLiteral("HTTP %1").arg(status);
    const QJsonDocument document = QJsonDocument::fromJson(body);
    const QJsonValue errorValue = document.object().value(u"error");
    // Some compatible servers answer {"error": "text"}.
    if (errorValue.isString() && !errorValue.toString().trimmed().isEmpty())
        return text + QStringLiteral(": ") + errorValue.toString().trimmed();
    const QJsonObject error = errorValue.toObject();
    // Only the first non-empty string is used. A numeric code is passed over, so {"code": 429,
    // "type": "quota"} adds "quota".
    for (const char16_t* field : {u"status", u"code", u"type"}) {
        const QJsonValue value = error.value(QStringView(field));
        if (value.isString() && !value.toString().isEmpty()) {
            text += u' ' + value.toString();
            break;
        }
    }
    const QString message = error.value(u"message").toString().trimmed();
    text += message.isEmpty() ? QStringLiteral(" (エラーメッセージなし)") : QStringLiteral(": ") + message;
    return text;
}

}  // namespace

QString jsonTypeName(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Null: return QStringLiteral("null");
    case QJsonValue::Bool: return QStringLiteral("真偽値");
    case QJsonValue::Double: return QStringLiteral("数値");
    case QJsonValue::String: return QStringLiteral("文字列");
    case QJsonValue::Array: return QStringLiteral("配列");
    case QJsonValue::Object: return QStringLiteral("オブジェクト");
    // A lookup of an absent field gives Undefined, which gets the word for missing below.
    case QJsonValue::Undefined: break;
    }
    return QStringLiteral("欠落");
}

// Missing and null are not failures here: both give an empty array, and the caller words its own
// message for that.
std::variant<QJsonArray, DescriptionResult> answerList(const QJsonObject& answer, QStringView field)
{
    const QJsonValue value = answer.value(field);
    if (!value.isArray() && !value.isUndefined() && !value.isNull())
        return DescriptionResult::failed(
            QStringLiteral("応答の %1 が配列ではなく%2です").arg(field, jsonTypeName(value)));
    return value.toArray();
}

HttpRequest streamRequest(const QUrl& url)
{
    HttpRequest request{url, {}};
    request.setRawHeader("Content-Type", "application/json");
    request.setRawHeader("Accept", "text/event-stream, application/json");
    request.setRawHeader("User-Agent", "Lumivex/1.1");
    return request;
}

// No value means the key can be sent. The text has no service name, so the caller puts it in
// front.
std::optional<QString> keyCannotBeSent(const QString& apiKey, const QString& whereToSetOne)
{
    if (apiKey.isEmpty())
        return QStringLiteral("APIキーがありません (") + whereToSetOne + u')';
    return apiKeyProblem(apiKey);
}

// A base ending in "/v1//" ends in "/v1" afterwards; one made only of slashes becomes empty.
QString withoutTrailingSlashes(QString baseUrl)
{
    while (baseUrl.endsWith(u'/'))
        baseUrl.chop(1);
    return baseUrl;
}

QString withoutSecret(QString text, const QString& secret)
{
    return withoutKey(text, secret);
}

DescriptionResult readServiceReply(QStringView service, const HttpOutcome& outcome,
                                   const RequestDeadlines& deadlines, const QString& apiKey,
                                   const ReplyReader& read)
{
    DescriptionResult result;
    if (outcome.kind != HttpOutcome::Kind::Answered) {
        result = DescriptionResult::failed(transportFailureText(outcome, deadlines));
    } else if (outcome.status < 200 || outcome.status > 299) {
        // A 3xx lands here as well, since only 200 to 299 is read as an answer.
        result = DescriptionResult::failed(describeHttpError(outcome.status, outcome.body));
    } else {
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(outcome.body, &parseError);
        // arg() fills the lowest marker left, so the reason goes to %2 and the offset to %3,
        // although the text shows the offset first.
        if (parseError.error != QJsonParseError::NoError)
            result = DescriptionResult::failed(
                QStringLiteral("応答が正しい JSON ではありません (HTTP %1: %3 バイト目で %2)")
                    .arg(outcome.status)
                    .arg(parseError.errorString())
                    .arg(parseError.offset));
        else if (!document.isObject())
            result = DescriptionResult::failed(
                QStringLiteral("応答が JSON オブジェクトではありません (HTTP %1)").arg(outcome.status));
        else
            result = read(document.object());
    }
    // Cleaned before masking, so that no control character hidden in an echo
    // of the key keeps it from being recognised.
    if (result.ok())
        result.text = withoutKey(panelSafeAnswer(*result.text), apiKey);
    else
        result.failure =
            withoutKey(consoleSafeText(service.toString() + QStringLiteral(": ") + result.failure), apiKey);
    return result;
}

}  // namespace lumivex::info
