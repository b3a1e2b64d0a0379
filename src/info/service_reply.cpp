#include "info/service_reply.h"

#include <QJsonDocument>
#include <QJsonValue>

namespace lumivex {

namespace {

QString describeHttpError(int status, const QByteArray& body)
{
    QString text = QStringLiteral("HTTP %1").arg(status);
    const QJsonDocument document = QJsonDocument::fromJson(body);
    const QJsonObject error = document.object().value(u"error").toObject();
    for (const char16_t* field : {u"status", u"code", u"type"}) {
        const QJsonValue value = error.value(QStringView(field));
        if (value.isString() && !value.toString().isEmpty()) {
            text += u' ' + value.toString();
            break;
        }
    }
    const QString message = error.value(u"message").toString().trimmed();
    text += message.isEmpty() ? QStringLiteral(" without an error message") : QStringLiteral(": ") + message;
    return text;
}

}  // namespace

QString withoutSecret(QString text, const QString& secret)
{
    if (!secret.isEmpty())
        text.replace(secret, QStringLiteral("***"));
    return text;
}

DescriptionResult readServiceReply(QStringView service, const HttpOutcome& outcome,
                                   const RequestDeadlines& deadlines, const QString& apiKey,
                                   const ReplyReader& read)
{
    DescriptionResult result;
    if (outcome.kind != HttpOutcome::Kind::Answered) {
        result = DescriptionResult::failed(HttpRequestRunner::describeTransportFailure(outcome, deadlines));
    } else if (outcome.status < 200 || outcome.status > 299) {
        result = DescriptionResult::failed(describeHttpError(outcome.status, outcome.body));
    } else {
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(outcome.body, &parseError);
        if (parseError.error != QJsonParseError::NoError || !document.isObject())
            result = DescriptionResult::failed(
                QStringLiteral("the answer is not a JSON object (HTTP %1)").arg(outcome.status));
        else
            result = read(document.object());
    }
    result.cancelled = outcome.kind == HttpOutcome::Kind::Cancelled;
    if (!result.ok())
        result.failure = withoutSecret(service.toString() + QStringLiteral(": ") + result.failure, apiKey);
    return result;
}

}  // namespace lumivex
