/*
 * Turns the data of one stream event into a StreamPiece: text to append, an end mark or a failure.
 * Both readers pass the JSON through eventObject(), which stops malformed events and in-stream
 * errors, and then pick the text out of their own service's layout. Qt's JSON accessors give empty
 * values for absent or wrongly typed fields, so a missing text field adds nothing instead of
 * failing.
 */
#include "info/stream_chunk_readers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace lumivex::info {

namespace {

StreamPiece failedPiece(QString failure)
{
    StreamPiece piece;
    piece.failure = std::move(failure);
    return piece;
}

// The event's JSON object, or the failure that replaces it. Both services put
// an error object in the stream when something goes wrong after the headers.
std::optional<QJsonObject> eventObject(const QByteArray& eventData, StreamPiece& failure)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(eventData, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        failure = failedPiece(QStringLiteral("ストリームの中に JSON オブジェクトでないイベントがありました"));
        return std::nullopt;
    }
    const QJsonObject object = document.object();
    const QJsonValue error = object.value(u"error");
    // An "error" field that is null counts as no error, so the rest of such a chunk is still read.
    if (!error.isUndefined() && !error.isNull()) {
        // The error may be a bare string or an object with a message. Any other form, such as
        // {"error": 5}, leaves the message empty and gets the "no description" wording below.
        const QString message =
            error.isString() ? error.toString() : error.toObject().value(u"message").toString();
        failure =
            failedPiece(QStringLiteral("ストリームの中でエラーが返されました: ") +
                        (message.trimmed().isEmpty() ? QStringLiteral("（説明なし）") : message.trimmed()));
        return std::nullopt;
    }
    return object;
}

}  // namespace

StreamPiece readChatCompletionChunk(const QByteArray& eventData)
{
    // Must come before the JSON parsing, which would report this end mark as a broken event.
    if (eventData.trimmed() == "[DONE]")
        return StreamPiece{{}, true, std::nullopt};
    StreamPiece failure;
    const std::optional<QJsonObject> chunk = eventObject(eventData, failure);
    if (!chunk)
        return failure;
    const QJsonArray choices = chunk->value(u"choices").toArray();
    if (choices.isEmpty())
        return {};
    const QJsonValue content = choices.first().toObject().value(u"delta").toObject().value(u"content");
    return StreamPiece{content.toString(), false, std::nullopt};
}

StreamPiece readGeneratedContentChunk(const QByteArray& eventData)
{
    StreamPiece failure;
    const std::optional<QJsonObject> chunk = eventObject(eventData, failure);
    if (!chunk)
        return failure;
    const QJsonArray candidates = chunk->value(u"candidates").toArray();
    if (candidates.isEmpty()) {
        // An empty candidate list is a failure only when a block reason comes with it; otherwise
        // the event simply adds no text.
        const QString blocked = chunk->value(u"promptFeedback").toObject().value(u"blockReason").toString();
        if (!blocked.isEmpty())
            return failedPiece(QStringLiteral("質問が受け付けられませんでした (blockReason: ") + blocked +
                               u')');
        return {};
    }
    StreamPiece piece;
    const QJsonObject content = candidates.first().toObject().value(u"content").toObject();
    for (const QJsonValue& part : content.value(u"parts").toArray()) {
        const QJsonObject fields = part.toObject();
        // A missing "thought" reads as false, so ordinary parts are kept: "A", a thought "B" and
        // "C" give "AC".
        if (!fields.value(u"thought").toBool())
            piece.text += fields.value(u"text").toString();
    }
    return piece;
}

}  // namespace lumivex::info
