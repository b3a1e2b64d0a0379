#pragma once

#include <chrono>
#include <optional>

#include <QByteArray>
#include <QList>
#include <QNetworkReply>  // its error codes only
#include <QString>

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
    // Trusted in addition to the system's CAs, in PEM (a test's self-signed server).
    QList<QByteArray> extraCaCertificatesPem;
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
