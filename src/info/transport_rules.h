#pragma once

#include <chrono>
#include <optional>

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslError>
#include <QString>

class QTimer;

// The rules every description request follows on the wire: how it is
// secured, how long it may wait, when it is tried again, and how a failure
// of the transport is told.
namespace lumivex::info {

struct RequestDeadlines {
    std::chrono::milliseconds connect{10'000};    // TCP connection and TLS handshake
    std::chrono::milliseconds idle{60'000};       // the longest wait for any new data
    int maxRetries = 2;                           // after the first attempt
    std::chrono::milliseconds firstBackoff{500};  // doubled before each further retry
};

struct HttpOptions {
    RequestDeadlines deadlines;
    // Far more than any description; a larger answer is refused while it arrives.
    qint64 maxBodyBytes = 8 * 1024 * 1024;
    // Trusted in addition to the system's CAs (a test's self-signed server).
    QList<QSslCertificate> extraCaCertificates;
};

// How one attempt ended before any answer was read. `status` and `body` are
// those of an HTTP answer that is not a 2xx.
struct HttpOutcome {
    enum class Kind { Answered, NetworkError, ConnectTimeout, TlsError };
    Kind kind = Kind::Answered;
    int status = 0;
    QByteArray body;
    QString detail;  // the transport's own words
    QNetworkReply::NetworkError networkError = QNetworkReply::NoError;
    std::optional<std::chrono::seconds> retryAfter;
    int attempts = 0;
};

// `request` as every call sends it: redirects not followed, the peer verified.
QNetworkRequest securedRequest(QNetworkRequest request, const HttpOptions& options);

// Starts `timer` when the reply's socket starts connecting and stops it at
// the first sign that the connection is up. A reused connection has no start,
// so a slow answer on it is never taken for a slow connection.
void limitConnecting(QNetworkReply& reply, QTimer& timer, const RequestDeadlines& deadlines);

// How an attempt that has finished without a readable 2xx body ended.
// `connectTimedOut`: the connect limit aborted it.
HttpOutcome attemptOutcome(const QNetworkReply& reply, const QList<QSslError>& sslErrors,
                           const QByteArray& body, bool connectTimedOut);

// Whether a finished 2xx reply brought its whole body: a reset connection
// sometimes ends a reply without an error, and a compressed body can fail
// to inflate part way.
bool bodyArrivedWhole(const QNetworkReply& reply, qint64 bodyBytes);

// The wait before trying again after `outcome` (429, 5xx and connection
// failures), or none when the request is not tried again.
std::optional<std::chrono::milliseconds> retryDelay(const HttpOutcome& outcome,
                                                    const RequestDeadlines& deadlines);

// A transport failure (not an HTTP answer) in Japanese.
QString transportFailureText(const HttpOutcome& outcome, const RequestDeadlines& deadlines);
// An answer larger than the limit.
QString tooLargeText(qint64 maxBodyBytes);
// No new data within the idle limit.
QString idleLimitText(const RequestDeadlines& deadlines);

}  // namespace lumivex::info
