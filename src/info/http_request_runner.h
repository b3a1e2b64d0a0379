#pragma once

#include <chrono>
#include <optional>

#include <QByteArray>
#include <QEventLoop>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QString>

namespace lumivex::info {

// Time limits of one call, retries and waits between them included.
struct RequestDeadlines {
    std::chrono::milliseconds connect{10'000};  // TCP connection and TLS handshake
    std::chrono::milliseconds total{60'000};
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

// How one call ended. `status` and `body` are those of the last HTTP answer.
struct HttpOutcome {
    enum class Kind { Answered, NetworkError, ConnectTimeout, Timeout, TlsError, TooLarge, Cancelled };
    Kind kind = Kind::Answered;
    int status = 0;
    QByteArray body;
    QString detail;  // the transport's own words, or the size limit for TooLarge
    QNetworkReply::NetworkError networkError = QNetworkReply::NoError;
    std::optional<std::chrono::seconds> retryAfter;
    int attempts = 0;
};

// POSTs a request and waits for it in a local event loop that excludes user
// input: the window keeps repainting, while presses (and window-manager
// close requests, which the platform counts as user input) wait until the
// call returns. 429, 5xx and connection failures are retried.
class HttpRequestRunner : public QObject {
    Q_OBJECT
public:
    explicit HttpRequestRunner(HttpOptions options, QObject* parent = nullptr);
    ~HttpRequestRunner() override;

    HttpOutcome post(QNetworkRequest request, const QByteArray& body);

    // `request` as every call sends it: redirects not followed, the peer verified.
    static QNetworkRequest secured(QNetworkRequest request, const HttpOptions& options);
    // Whether a call that ended so is tried again (429, 5xx, connection failures).
    static bool isWorthRetrying(const HttpOutcome& outcome);
    static std::optional<std::chrono::seconds> retryAfter(const QNetworkReply& reply);

    // A description of a transport failure (not of an HTTP answer).
    static QString describeTransportFailure(const HttpOutcome& outcome, const RequestDeadlines& deadlines);

public slots:
    // Ends the call in progress with Kind::Cancelled; does nothing between calls.
    void cancel();

private:
    HttpOutcome attempt(const QNetworkRequest& request, const QByteArray& body,
                        std::chrono::milliseconds remaining);
    bool wait(std::chrono::milliseconds delay);

    HttpOptions options_;
    QNetworkAccessManager network_;
    QPointer<QEventLoop> waiting_;
    QPointer<QNetworkReply> reply_;
    bool busy_ = false;
    bool cancelled_ = false;
};

}  // namespace lumivex::info
