/*
 * Decides whether a failed attempt is tried again and after how long, and puts transport failures
 * into words; it does no network work and keeps no state. retryDelay() judges the outcome by its
 * kind, then applies the retry count and the idle limit. The text functions quote their limits
 * from the values passed in, so callers should hand over the deadlines the request really ran
 * with.
 */
#include "info/transport_rules.h"

namespace lumivex::info {

namespace {

using std::chrono::milliseconds;

// The connection errors that another attempt may well not meet.
bool isPassingConnectionFailure(QNetworkReply::NetworkError error)
{
    // An error code not listed here is final, so a passing failure has to be added to be retried.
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
        // Among HTTP answers only 429 and 500 to 599 are retried; a 404, for example, is final at
        // once.
        return outcome.status == 429 || (outcome.status >= 500 && outcome.status <= 599);
    case HttpOutcome::Kind::ConnectTimeout: return true;
    case HttpOutcome::Kind::NetworkError: return isPassingConnectionFailure(outcome.networkError);
    case HttpOutcome::Kind::TlsError: return false;
    }
    return false;
}

QString megabytesText(qint64 bytes)
{
    // Counts 1024 * 1024 bytes as one MB and shows no needless decimals: 8388608 gives "8 MB",
    // 1572864 gives "1.5 MB".
    return QString::number(static_cast<double>(bytes) / (1024.0 * 1024.0)) + QStringLiteral(" MB");
}

QString secondsText(milliseconds duration)
{
    return QString::number(static_cast<double>(duration.count()) / 1000.0) + QStringLiteral(" 秒");
}

}  // namespace

std::optional<milliseconds> retryDelay(const HttpOutcome& outcome, const RequestDeadlines& deadlines)
{
    // attempts includes the one that just ended, so it must be at least 1 here, or the shift below
    // would get a negative count. With maxRetries 2, attempts 1 and 2 give retry 0 and 1 and may
    // go on; attempts 3 gives 2 and stops.
    const int retry = outcome.attempts - 1;
    if (!isWorthRetrying(outcome) || retry >= deadlines.maxRetries)
        return std::nullopt;
    // The service's own retryAfter replaces the backoff altogether. Without it, a firstBackoff of
    // 500 ms gives waits of 500 ms and then 1000 ms.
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
    // Returns before the attempt count is added, so an HTTP answer yields an empty text even after
    // several attempts.
    case HttpOutcome::Kind::Answered: return {};
    case HttpOutcome::Kind::NetworkError:
        text = QStringLiteral("ネットワークエラー: ") + outcome.detail;
        break;
    case HttpOutcome::Kind::ConnectTimeout:
        text = QStringLiteral("接続の制限時間を過ぎました: ") + secondsText(deadlines.connect);
        break;
    case HttpOutcome::Kind::TlsError: text = QStringLiteral("TLS エラー: ") + outcome.detail; break;
    }
    // The count is told only after a retry; a single attempt goes unmentioned.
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
