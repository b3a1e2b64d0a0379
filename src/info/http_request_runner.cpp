/*
 * Sends one POST at a time and keeps its caller waiting in a local event loop until an HttpOutcome
 * is known. post() repeats attempt() with wait() in between, all against one deadline, until an
 * outcome needs no retry or no retry fits. attempt() turns the signals and final state of a reply
 * into that outcome, and the helpers at the top sort errors and statuses for it. Events still run
 * during the wait, so busy_ turns away a nested post(), while cancel() reaches the running call
 * through cancelled_, reply_ and waiting_.
 */
#include "info/http_request_runner.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QSslConfiguration>
#include <QSslError>
#include <QStringList>
#include <QTimer>

namespace lumivex::info {

namespace {

using std::chrono::milliseconds;

// Gives 0 once the deadline has passed. post() then finds that no delay fits, not even a
// Retry-After of 0, and stops.
milliseconds remainingOf(const QDeadlineTimer& deadline)
{
    return milliseconds(std::max<qint64>(0, deadline.remainingTime()));
}

// RemoteHostClosedError is also what attempt() reports for a body shorter than its stated length,
// so a truncated answer counts as a connection failure too.
bool isConnectionFailure(QNetworkReply::NetworkError error)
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

// A 503 or a 429 is retried, a 404 is not. Timeout is left out because it means the time for the
// whole call is used up, and a TLS or size failure is taken as final.
bool isRetryable(const HttpOutcome& outcome)
{
    switch (outcome.kind) {
    case HttpOutcome::Kind::Answered:
        return outcome.status == 429 || (outcome.status >= 500 && outcome.status <= 599);
    case HttpOutcome::Kind::ConnectTimeout: return true;
    case HttpOutcome::Kind::NetworkError: return isConnectionFailure(outcome.networkError);
    default: return false;
    }
}

// Reads only the form in whole seconds: "120" gives 120 s. A missing header, an HTTP date or a
// negative number gives nothing, and post() then uses its own backoff.
std::optional<std::chrono::seconds> retryAfterOf(const QNetworkReply& reply)
{
    bool ok = false;
    const int seconds = reply.rawHeader("Retry-After").trimmed().toInt(&ok);
    if (!ok || seconds < 0)
        return std::nullopt;
    return std::chrono::seconds(seconds);
}

// Errors of the connection itself (1-99); HTTP statuses map to other ranges.
bool isNetworkLayerError(QNetworkReply::NetworkError error)
{
    return error >= QNetworkReply::ConnectionRefusedError && error <= QNetworkReply::UnknownNetworkError;
}

// A reset connection sometimes ends the reply without an error; the stated
// length tells. A compressed body's length is that of the compressed bytes.
bool endedEarly(const QNetworkReply& reply)
{
    const QVariant stated = reply.header(QNetworkRequest::ContentLengthHeader);
    const QByteArray encoding = reply.rawHeader("Content-Encoding").trimmed().toLower();
    return stated.isValid() && (encoding.isEmpty() || encoding == "identity") &&
           reply.bytesAvailable() < stated.toLongLong();
}

// Qt turns statuses of 400 and up into errors of its own; below that, an
// error means the body failed on the way (a compressed body that does not
// inflate, for one), and what arrived is only a part.
bool failedAfterHeaders(const QNetworkReply& reply, int status)
{
    // From 400 up the error merely mirrors the status, so it must not disqualify the answer here.
    return status < 400 && reply.error() != QNetworkReply::NoError;
}

// The default limit of 8 * 1024 * 1024 bytes reads "8 MB"; fractions are kept, as in "1.5 MB".
QString megabytesText(qint64 bytes)
{
    return QString::number(static_cast<double>(bytes) / (1024.0 * 1024.0)) + QStringLiteral(" MB");
}

// Divides as a double so that 500 ms reads 0.5 and not 0.
QString secondsText(milliseconds duration)
{
    return QString::number(static_cast<double>(duration.count()) / 1000.0) + QStringLiteral(" 秒");
}

}  // namespace

HttpRequestRunner::HttpRequestRunner(HttpOptions options, QObject* parent)
    : QObject(parent), options_(std::move(options))
{
}

HttpRequestRunner::~HttpRequestRunner() = default;

HttpOutcome HttpRequestRunner::post(QNetworkRequest request, const QByteArray& body)
{
    HttpOutcome outcome;
    // Code run from the waiting loop may call post() again. It is turned away before any member
    // changes, so the running call goes on undisturbed; `attempts` stays 0 because nothing was
    // sent.
    if (!QCoreApplication::instance() || busy_) {
        outcome.kind = HttpOutcome::Kind::NetworkError;
        outcome.detail = busy_ ? QStringLiteral("別の要求がまだ実行中です")
                               : QStringLiteral("Qt のアプリケーションオブジェクトがありません");
        return outcome;
    }
    request = secured(std::move(request), options_);

    busy_ = true;
    // A cancel() that ended the previous call leaves the flag set, and without this reset the next
    // call would end as cancelled too.
    cancelled_ = false;
    const RequestDeadlines& limits = options_.deadlines;
    // Started once, before the first attempt, so that attempts and waits all draw on the same
    // time.
    const QDeadlineTimer deadline(limits.total);
    // `retry` counts the retries already made: with maxRetries at 2 the loop sends at most three
    // times.
    for (int retry = 0;; ++retry) {
        outcome = attempt(request, body, remainingOf(deadline));
        outcome.attempts = retry + 1;
        if (outcome.kind == HttpOutcome::Kind::Cancelled || !isRetryable(outcome) ||
            retry >= limits.maxRetries)
            break;
        // The server's own Retry-After wins over the backoff. Without it the default 500 ms gives
        // 500 ms before the first retry (500 * 1) and 1000 ms before the second (500 * 2).
        const milliseconds delay =
            outcome.retryAfter ? milliseconds(*outcome.retryAfter) : limits.firstBackoff * (1 << retry);
        // A retry that could not start in time is not waited for. With 25 s left and a Retry-After
        // of 30, the caller gets the 429 at once instead of a later timeout.
        if (delay >= remainingOf(deadline))
            break;
        // A connection that failed or stalled must not be reused by the retry.
        network_.clearConnectionCache();
        if (!wait(delay)) {
            // Only the kind changes: status, body and attempt count still describe the last
            // attempt.
            outcome.kind = HttpOutcome::Kind::Cancelled;
            break;
        }
    }
    busy_ = false;
    return outcome;
}

// Since redirects are not followed, a 302 comes back as Answered with that status, and
// isRetryable() does not repeat it.
QNetworkRequest HttpRequestRunner::secured(QNetworkRequest request, const HttpOptions& options)
{
    // A redirect would carry the key elsewhere: it counts as an answer instead.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // This is a copy of the default configuration, so the changes below apply to this request and
    // not to the rest of the program.
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!options.extraCaCertificates.isEmpty())
        tls.addCaCertificates(options.extraCaCertificates);
    request.setSslConfiguration(tls);
    return request;
}

// Lets other code apply the same rule as post() without a runner of its own.
bool HttpRequestRunner::isWorthRetrying(const HttpOutcome& outcome)
{
    return isRetryable(outcome);
}

std::optional<std::chrono::seconds> HttpRequestRunner::retryAfter(const QNetworkReply& reply)
{
    return retryAfterOf(reply);
}

HttpOutcome HttpRequestRunner::attempt(const QNetworkRequest& request, const QByteArray& body,
                                       milliseconds remaining)
{
    enum class Stop { None, ConnectTimeout, Timeout, TooLarge, Cancelled };
    // abort() leaves the same kind of error on the reply whoever called it, so the reason is noted
    // here before each abort and read once the loop has ended.
    Stop stop = Stop::None;
    QList<QSslError> sslErrors;

    QNetworkReply* reply = network_.post(request, body);
    // reply_ and waiting_ exist for cancel(), which has no other way to reach these locals.
    reply_ = reply;
    QEventLoop loop;
    waiting_ = &loop;
    QTimer connectTimer;
    QTimer totalTimer;
    for (QTimer* timer : {&connectTimer, &totalTimer}) {
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
    }
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The connect limit runs from a new socket's start (a reused connection
    // has none) until the first sign that it is up: TLS done (HTTP/2 sends
    // its requests after that), the request written, or an answer arriving.
    if (options_.deadlines.connect < remaining) {
        // Set up only if this limit can come first. With 6 s left of the total and a connect limit
        // of 10 s, the total timer alone ends the attempt.
        connectTimer.setInterval(options_.deadlines.connect);
        connect(reply, &QNetworkReply::socketStartedConnecting, &connectTimer, qOverload<>(&QTimer::start));
        for (auto signal :
             {&QNetworkReply::encrypted, &QNetworkReply::requestSent, &QNetworkReply::metaDataChanged})
            connect(reply, signal, &connectTimer, &QTimer::stop);
    }
    const qint64 maxBody = options_.maxBodyBytes;
    const auto refuseWhenTooLarge = [&](qint64 bytes) {
        // A body of exactly maxBody bytes is accepted. The test of `stop` keeps the first reason
        // and makes signals sent during abort() harmless.
        if (bytes > maxBody && stop == Stop::None) {
            stop = Stop::TooLarge;
            reply->abort();
        }
    };
    // A stated length over the limit ends the attempt before its body is downloaded.
    connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid())
            refuseWhenTooLarge(length.toLongLong());
    });
    // Catches what the header cannot tell: a chunked answer states no length, so its bytes are
    // counted as they arrive.
    connect(reply, &QNetworkReply::downloadProgress, &loop,
            [&](qint64 received, qint64) { refuseWhenTooLarge(received); });
    // Kept for the message only. Nothing here calls ignoreSslErrors(), so the connection still
    // fails.
    connect(reply, &QNetworkReply::sslErrors, &loop,
            [&sslErrors](const QList<QSslError>& errors) { sslErrors = errors; });
    connect(&connectTimer, &QTimer::timeout, &loop, [&] {
        stop = Stop::ConnectTimeout;
        reply->abort();
    });
    connect(&totalTimer, &QTimer::timeout, &loop, [&] {
        stop = Stop::Timeout;
        reply->abort();
    });
    totalTimer.start(remaining);

    // quit() has no effect on a loop that is not running yet, so a reply that has already finished
    // must not be waited for.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // QCoreApplication::exit() ends every running loop, ours included.
    if (cancelled_ || !reply->isFinished()) {
        // Set after the loop, so a cancel() outranks a limit that was hit, and even an answer that
        // had arrived.
        stop = Stop::Cancelled;
        reply->abort();
    }
    waiting_ = nullptr;
    reply_ = nullptr;
    // Deletion waits until control is back in an event loop, so the reply can still be read below.
    reply->deleteLater();

    HttpOutcome outcome;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // The reasons noted in `stop` are tested first, because after an abort() the reply's own error
    // would pass for a network failure.
    if (stop == Stop::Cancelled) {
        outcome.kind = HttpOutcome::Kind::Cancelled;
    } else if (stop == Stop::ConnectTimeout) {
        outcome.kind = HttpOutcome::Kind::ConnectTimeout;
    } else if (stop == Stop::Timeout) {
        outcome.kind = HttpOutcome::Kind::Timeout;
    } else if (stop == Stop::TooLarge || reply->bytesAvailable() > maxBody) {
        // Also reached without an earlier signal: the bytes held by the finished reply are
        // compared with the limit once more.
        outcome.kind = HttpOutcome::Kind::TooLarge;
        outcome.detail = megabytesText(maxBody);
    } else if (status.isValid() && !isNetworkLayerError(reply->error()) &&
               !failedAfterHeaders(*reply, status.toInt()) && !endedEarly(*reply)) {
        // Headers and the whole body: an answer, whatever its status.
        outcome.kind = HttpOutcome::Kind::Answered;
        outcome.status = status.toInt();
        // Must come after the tests above, since endedEarly() and the size check count the bytes
        // still unread.
        outcome.body = reply->readAll();
        outcome.retryAfter = retryAfterOf(*reply);
    } else if (status.isValid() && reply->error() == QNetworkReply::NoError) {
        outcome.kind = HttpOutcome::Kind::NetworkError;
        // The first arg() fills %1 although %2 stands earlier in the text: with 400 of 1000 bytes
        // received, 1000 is shown first.
        outcome.detail = QStringLiteral("応答 %2 バイトのうち %1 バイトで接続が切れました")
                             .arg(reply->bytesAvailable())
                             .arg(reply->header(QNetworkRequest::ContentLengthHeader).toLongLong());
        // The reply itself reports no error here. This value is what makes isConnectionFailure(),
        // and so the retry rule, accept the outcome.
        outcome.networkError = QNetworkReply::RemoteHostClosedError;
    } else if (!sslErrors.isEmpty() || reply->error() == QNetworkReply::SslHandshakeFailedError) {
        outcome.kind = HttpOutcome::Kind::TlsError;
        QStringList texts;
        for (const QSslError& error : sslErrors)
            texts << error.errorString();
        // The collected certificate errors are more precise than the reply's text, which serves
        // when the handshake failed without any.
        outcome.detail = texts.isEmpty() ? reply->errorString() : texts.join(u"; ");
        outcome.networkError = reply->error();
    } else {
        outcome.kind = HttpOutcome::Kind::NetworkError;
        outcome.detail = reply->errorString();
        // Decides about the retry: HostNotFoundError is tried again, an error that
        // isConnectionFailure() does not list is not.
        outcome.networkError = reply->error();
    }
    return outcome;
}

// Returns true only if the whole delay passed. cancel() or the application's exit ends the loop
// early, and post() reports both as cancelled.
bool HttpRequestRunner::wait(milliseconds delay)
{
    QEventLoop loop;
    waiting_ = &loop;
    bool elapsed = false;
    // With the loop as its context, a timer still pending when wait() returns dies with the loop
    // and cannot write to the captured locals.
    QTimer::singleShot(delay, Qt::PreciseTimer, &loop, [&] {
        elapsed = true;
        loop.quit();
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    waiting_ = nullptr;
    return elapsed && !cancelled_;
}

void HttpRequestRunner::cancel()
{
    if (!busy_)
        return;
    // Set before the abort and the quit, because attempt() and wait() read it as soon as their
    // loop ends.
    cancelled_ = true;
    // During a backoff wait there is no reply, and quitting the loop below is what ends the call.
    if (reply_)
        reply_->abort();
    if (waiting_)
        waiting_->quit();
}

QString HttpRequestRunner::describeTransportFailure(const HttpOutcome& outcome,
                                                    const RequestDeadlines& deadlines)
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
    case HttpOutcome::Kind::Timeout:
        return QStringLiteral("応答の制限時間を過ぎました: ") + secondsText(deadlines.total);
    case HttpOutcome::Kind::TlsError: text = QStringLiteral("TLS エラー: ") + outcome.detail; break;
    case HttpOutcome::Kind::TooLarge:
        return QStringLiteral("応答が ") + outcome.detail +
               QStringLiteral(" を超えたため受け取りませんでした");
    case HttpOutcome::Kind::Cancelled: return QStringLiteral("要求を取り消しました");
    }
    // Only NetworkError, ConnectTimeout and TlsError get here; the other kinds have returned
    // above, without a count.
    if (outcome.attempts > 1)
        text += QStringLiteral(" (%1 回試行)").arg(outcome.attempts);
    return text;
}

}  // namespace lumivex::info
