#pragma once

#include <functional>
#include <optional>
#include <variant>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringView>
#include <QUrl>

#include "info/http_request.h"
#include "info/transport_rules.h"

// What the two language-model clients share in reading an answer.
namespace lumivex::info {

// The answer of a description service: the reply's text, or a failure with a
// short description for the operator (never containing the key).
struct DescriptionResult {
    std::optional<QString> text;
    QString failure;

    static DescriptionResult success(QString reply) { return {std::move(reply), {}}; }
    static DescriptionResult failed(QString description) { return {std::nullopt, std::move(description)}; }
    bool ok() const { return text.has_value(); }
};

// Reads a 2xx answer's JSON object into a result.
using ReplyReader = std::function<DescriptionResult(const QJsonObject& answer)>;

// The result of one service call: transport failures, HTTP errors (from the
// service's error JSON: error.message with the HTTP status and error.status,
// error.code or error.type), bodies that are not a JSON object, or what
// `read` makes of the answer. Every failure starts with `service`, is one
// line fit for a terminal and never contains `apiKey`; an answer's text is
// cleaned for the panel and never contains it either.
DescriptionResult readServiceReply(QStringView service, const HttpOutcome& outcome,
                                   const RequestDeadlines& deadlines, const QString& apiKey,
                                   const ReplyReader& read);

// "a string", "an array", "null", "missing" and so on, for failure texts.
QString jsonTypeName(const QJsonValue& value);

// The answer's list `field`, or the failure when it holds something other
// than an array (missing and null read as an empty list).
std::variant<QJsonArray, DescriptionResult> answerList(const QJsonObject& answer, QStringView field);

// A request that posts JSON to `url` and takes the answer streamed or whole,
// with the headers every service gets.
HttpRequest streamRequest(const QUrl& url);

// Why `apiKey` cannot be sent: there is none (`whereToSetOne` says how to
// set one), or it would break its header. Nothing when it can be sent.
std::optional<QString> keyCannotBeSent(const QString& apiKey, const QString& whereToSetOne);

// A service's base URL without trailing slashes, so that paths join with one.
QString withoutTrailingSlashes(QString baseUrl);

// `text` with the key masked (see withoutKey).
QString withoutSecret(QString text, const QString& secret);

}  // namespace lumivex::info
