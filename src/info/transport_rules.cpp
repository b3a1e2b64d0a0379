#include "info/transport_rules.h"

#include <QSslConfiguration>
#include <QStringList>
#include <QTimer>

namespace lumivex::info {

namespace {

using std::chrono::milliseconds;

// Errors of the connection itself (1-99); HTTP statuses map to other ranges.
bool isConnectionError(QNetworkReply::NetworkError error)
{
    return error >= QNetworkReply::ConnectionRefusedError && error <= QNetworkReply::UnknownNetworkError;
}

// The connection errors that another attempt may well not meet.
bool isPassingConnectionFailure(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyTimeoutError: return true;
    default: return false;
    }
}

bool isWorthRetrying(const HttpOutcome& outcome)
{
    switch (outcome.kind) {
    case HttpOutcome::Kind::Answered:
        return outcome.status == 429 || (outcome.status >= 500 && outcome.status <= 599);
    case HttpOutcome::Kind::ConnectTimeout: return true;
    case HttpOutcome::Kind::NetworkError: return isPassingConnectionFailure(outcome.networkError);
    case HttpOutcome::Kind::TlsError: return false;
    }
    return false;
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

QString megabytesText(qint64 bytes)
{
    return QString::number(static_cast<double>(bytes) / (1024.0 * 1024.0)) + QStringLiteral(" MB");
}

QString secondsText(milliseconds duration)
{
    return QString::number(static_cast<double>(duration.count()) / 1000.0) + QStringLiteral(" 秒");
}

}  // namespace

QNetworkRequest securedRequest(QNetworkRequest request, const HttpOptions& options)
{
    // A redirect would carry the key elsewhere: it counts as an answer instead.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!options.extraCaCertificates.isEmpty())
        tls.addCaCertificates(options.extraCaCertificates);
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

std::optional<milliseconds> retryDelay(const HttpOutcome& outcome, const RequestDeadlines& deadlines)
{
    const int retry = outcome.attempts - 1;
    if (!isWorthRetrying(outcome) || retry >= deadlines.maxRetries)
        return std::nullopt;
    const milliseconds delay =
        outcome.retryAfter ? milliseconds(*outcome.retryAfter) : deadlines.firstBackoff * (1 << retry);
    // A service that asks for a longer wait than the idle limit is not waited for.
    if (delay >= deadlines.idle)
        return std::nullopt;
    return delay;
}

QString transportFailureText(const HttpOutcome& outcome, const RequestDeadlines& deadlines)
{
    QString text;
    switch (outcome.kind) {
    case HttpOutcome::Kind::Answered: return {};
    case HttpOutcome::Kind::NetworkError:
        text = QStringLiteral("ネットワークエラー: ") + outcome.detail;
        break;
    case HttpOutcome::Kind::ConnectTimeout:
        text = QStringLiteral("接続の制限時間を過ぎました: ") + secondsText(deadlines.connect);
        break;
    case HttpOutcome::Kind::TlsError: text = QStringLiteral("TLS エラー: ") + outcome.detail; break;
    }
    if (outcome.attempts > 1)
        text += QStringLiteral(" (%1 回試行)").arg(outcome.attempts);
    return text;
}

QString tooLargeText(qint64 maxBodyBytes)
{
    return QStringLiteral("応答が ") + megabytesText(maxBodyBytes) +
           QStringLiteral(" を超えたため受け取りませんでした");
}

QString idleLimitText(const RequestDeadlines& deadlines)
{
    return secondsText(deadlines.idle) + QStringLiteral("間新しいデータが届きませんでした");
}

}  // namespace lumivex::info
