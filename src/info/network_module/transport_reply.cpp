#include "info/network_module/transport_reply.h"

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QStringList>
#include <QTimer>

namespace lumivex::info {
namespace {

// Errors of the connection itself (1-99); HTTP statuses map to other ranges.
bool isConnectionError(QNetworkReply::NetworkError error)
{
    return error >= QNetworkReply::ConnectionRefusedError && error <= QNetworkReply::UnknownNetworkError;
}

std::optional<std::chrono::seconds> retryAfterOf(const QNetworkReply& reply)
{
    bool ok = false;
    const int seconds = reply.rawHeader("Retry-After").trimmed().toInt(&ok);
    if (!ok || seconds < 0)
        return std::nullopt;
    return std::chrono::seconds(seconds);
}

// The stated length counts the bytes sent; a compressed body's inflated
// length is another number, so only an uncompressed one can be checked.
bool endedBeforeItsStatedLength(const QNetworkReply& reply, qint64 bodyBytes)
{
    const QVariant stated = reply.header(QNetworkRequest::ContentLengthHeader);
    const QByteArray encoding = reply.rawHeader("Content-Encoding").trimmed().toLower();
    return stated.isValid() && (encoding.isEmpty() || encoding == "identity") &&
           bodyBytes < stated.toLongLong();
}

}  // namespace

QNetworkRequest securedRequest(const HttpRequest& planned, const HttpOptions& options)
{
    QNetworkRequest request(planned.url);
    for (const auto& [name, value] : planned.headers)
        request.setRawHeader(name, value);
    // A redirect would carry the key elsewhere: it counts as an answer instead.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    for (const QByteArray& pem : options.extraCaCertificatesPem)
        tls.addCaCertificates(QSslCertificate::fromData(pem, QSsl::Pem));
    request.setSslConfiguration(tls);
    return request;
}

void limitConnecting(QNetworkReply& reply, QTimer& timer, const RequestDeadlines& deadlines)
{
    if (deadlines.connect >= deadlines.idle)
        return;  // the idle limit comes first anyway
    timer.setInterval(deadlines.connect);
    QObject::connect(&reply, &QNetworkReply::socketStartedConnecting, &timer, qOverload<>(&QTimer::start));
    // HTTP/2 sends its requests only once TLS is done: that, the request
    // written, or an answer arriving shows the connection is up.
    for (auto signal :
         {&QNetworkReply::encrypted, &QNetworkReply::requestSent, &QNetworkReply::metaDataChanged})
        QObject::connect(&reply, signal, &timer, &QTimer::stop);
}

bool bodyArrivedWhole(const QNetworkReply& reply, qint64 bodyBytes)
{
    return reply.error() == QNetworkReply::NoError && !endedBeforeItsStatedLength(reply, bodyBytes);
}

HttpOutcome attemptOutcome(const QNetworkReply& reply, const QList<QSslError>& sslErrors,
                           const QByteArray& body, bool connectTimedOut)
{
    HttpOutcome outcome;
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QNetworkReply::NetworkError error = reply.error();
    // Qt turns statuses of 400 and up into errors of its own; below that an
    // error means the body failed on the way.
    const bool bodyFailed = status.toInt() < 400 && !bodyArrivedWhole(reply, body.size());
    if (connectTimedOut) {
        outcome.kind = HttpOutcome::Kind::ConnectTimeout;
    } else if (status.isValid() && !isConnectionError(error) && !bodyFailed) {
        outcome.status = status.toInt();
        outcome.body = body;
        outcome.retryAfter = retryAfterOf(reply);
    } else if (status.isValid() && error == QNetworkReply::NoError) {
        outcome.kind = HttpOutcome::Kind::NetworkError;
        outcome.detail = QStringLiteral("応答 %2 バイトのうち %1 バイトで接続が切れました")
                             .arg(body.size())
                             .arg(reply.header(QNetworkRequest::ContentLengthHeader).toLongLong());
        outcome.networkError = QNetworkReply::RemoteHostClosedError;
    } else if (!sslErrors.isEmpty() || error == QNetworkReply::SslHandshakeFailedError) {
        outcome.kind = HttpOutcome::Kind::TlsError;
        QStringList texts;
        for (const QSslError& sslError : sslErrors)
            texts << sslError.errorString();
        outcome.detail = texts.isEmpty() ? reply.errorString() : texts.join(u"; ");
        outcome.networkError = error;
    } else {
        outcome.kind = HttpOutcome::Kind::NetworkError;
        outcome.detail = reply.errorString();
        outcome.networkError = error;
    }
    return outcome;
}

}  // namespace lumivex::info
