/*
 * Checks the retry and failure-text rules twice: first against tables of hand-built outcomes, then
 * by sending real streaming requests to a loopback HTTP or HTTPS server. Both tables use the one
 * set of limits from deadlines(), so each expected delay or text can be worked out by hand. The
 * wire tests build a planner aimed at a fake server, let the request end, and compare the
 * resulting text or failure, the attempt count and the number of requests the server recorded. The
 * cancel test is the exception: it holds the request itself and drives the event loop in timed
 * steps.
 */
#include "info/transport_rules.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>

#include "info/streaming_description.h"

#include "support/case_name.h"
#include "support/fake_http_server.h"
#include "support/qt_printers.h"
#include "support/self_signed_identity.h"
#include "support/service_faults.h"
#include "support/streamed_answer.h"
#include "support/test_application.h"

// When a description request is tried again, how long it waits, and how its
// transport failures read; then the same rules seen from the loopback server.
namespace lumivex::info {
namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;
using testing::CannedResponse;
using testing::FakeHttpServer;
using testing::ServiceKind;
using Kind = HttpOutcome::Kind;

// The expected values in both tables are computed from these limits, so changing one means
// reworking the cases: connect appears in a failure text as "2 秒", and idle is the bound that
// Retry-After is held against.
RequestDeadlines deadlines()
{
    RequestDeadlines limits;
    limits.connect = 2s;
    limits.idle = 10s;
    // Two retries after the first try make three attempts in all, so an outcome with attempts == 3
    // has none left.
    limits.maxRetries = 2;
    limits.firstBackoff = 500ms;
    return limits;
}

// The attempts argument counts the tries already made, including the one that just ended, so a
// first failure is 1. An empty retryAfter means the header was absent, which is not the same as a
// value of 0 s.
HttpOutcome outcome(Kind kind, int status, int attempts, std::optional<std::chrono::seconds> retryAfter = {},
                    QNetworkReply::NetworkError error = QNetworkReply::NoError)
{
    HttpOutcome made;
    made.kind = kind;
    made.status = status;
    made.attempts = attempts;
    made.retryAfter = retryAfter;
    made.networkError = error;
    return made;
}

struct RetryCase {
    const char* name;
    HttpOutcome ended;
    // Empty means giving up, while 0 ms means trying again at once; the two must not be merged.
    std::optional<milliseconds> delay;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RetryCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const RetryCase& c, std::ostream* out)
{
    *out << c.name;
}

class RetryDelayTest : public ::testing::TestWithParam<RetryCase> {};

TEST_P(RetryDelayTest, WaitsBeforeTryingAgainOrGivesUp)
{
    EXPECT_EQ(retryDelay(GetParam().ended, deadlines()), GetParam().delay);
}

// The wait starts at 500 ms and doubles with each attempt: attempt 1 gives 500 ms, attempt 2 gives
// 1000 ms. A Retry-After value replaces that figure, so 0 s on attempt 2 gives 0 ms instead of
// 1000 ms. The bound is exclusive: 10 s equals the idle limit and already ends the request.
// Refused and closed connections are retried, but a body that fails to inflate or a failed TLS
// handshake is not.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, RetryDelayTest,
    ::testing::Values(
        RetryCase{"too_many_requests_first", outcome(Kind::Answered, 429, 1), 500ms},
        RetryCase{"server_error_second_waits_twice_as_long", outcome(Kind::Answered, 503, 2), 1000ms},
        RetryCase{"server_error_after_the_last_retry", outcome(Kind::Answered, 500, 3), std::nullopt},
        RetryCase{"retry_after_is_honoured", outcome(Kind::Answered, 429, 1, 3s), 3000ms},
        RetryCase{"retry_after_of_zero", outcome(Kind::Answered, 429, 2, 0s), 0ms},
        RetryCase{"retry_after_beyond_the_idle_limit", outcome(Kind::Answered, 429, 1, 10s), std::nullopt},
        RetryCase{"client_error", outcome(Kind::Answered, 404, 1), std::nullopt},
        RetryCase{"unauthorized", outcome(Kind::Answered, 401, 1), std::nullopt},
        RetryCase{"redirect", outcome(Kind::Answered, 302, 1), std::nullopt},
        RetryCase{"refused_connection",
                  outcome(Kind::NetworkError, 0, 1, {}, QNetworkReply::ConnectionRefusedError), 500ms},
        RetryCase{"closed_connection",
                  outcome(Kind::NetworkError, 0, 2, {}, QNetworkReply::RemoteHostClosedError), 1000ms},
        RetryCase{"body_that_fails_to_inflate",
                  outcome(Kind::NetworkError, 0, 1, {}, QNetworkReply::UnknownContentError), std::nullopt},
        RetryCase{"connect_limit", outcome(Kind::ConnectTimeout, 0, 1), 500ms},
        RetryCase{"tls_failure", outcome(Kind::TlsError, 0, 1, {}, QNetworkReply::SslHandshakeFailedError),
                  std::nullopt}),
    testing::CaseName());

struct FailureTextCase {
    const char* name;
    HttpOutcome ended;
    const char* text;
};

void PrintTo(const FailureTextCase& c, std::ostream* out)
{
    *out << c.name;
}

// Takes the outcome by value and hands back the changed copy, so it can wrap outcome() inside the
// table below.
HttpOutcome withDetail(HttpOutcome made, const char* detail)
{
    made.detail = QString::fromUtf8(detail);
    return made;
}

class TransportFailureTextTest : public ::testing::TestWithParam<FailureTextCase> {};

TEST_P(TransportFailureTextTest, SaysWhatFailedAndHowOftenItWasTried)
{
    EXPECT_EQ(transportFailureText(GetParam().ended, deadlines()), QString::fromUtf8(GetParam().text));
}

// The number of tries is added in brackets only when it is above one. The connect limit text is
// built from the deadline, not from a detail, and an answered outcome gives an empty text because
// the transport did not fail.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, TransportFailureTextTest,
    ::testing::Values(
        FailureTextCase{"network_once", withDetail(outcome(Kind::NetworkError, 0, 1), "Host not found"),
                        "ネットワークエラー: Host not found"},
        FailureTextCase{"network_three_times",
                        withDetail(outcome(Kind::NetworkError, 0, 3), "Connection refused"),
                        "ネットワークエラー: Connection refused (3 回試行)"},
        FailureTextCase{"connect_limit", outcome(Kind::ConnectTimeout, 0, 2),
                        "接続の制限時間を過ぎました: 2 秒 (2 回試行)"},
        FailureTextCase{"tls", withDetail(outcome(Kind::TlsError, 0, 1), "The certificate is self-signed"),
                        "TLS エラー: The certificate is self-signed"},
        FailureTextCase{"answered", outcome(Kind::Answered, 200, 1), ""}),
    testing::CaseName());

TEST(LimitTextTest, NamesTheLimitInMegabytesOrSeconds)
{
    // A megabyte here is 1024 * 1024 bytes, so 512 * 1024 reads as 0.5, and whole numbers carry no
    // decimal part.
    EXPECT_EQ(tooLargeText(8 * 1024 * 1024), QStringLiteral("応答が 8 MB を超えたため受け取りませんでした"));
    EXPECT_EQ(tooLargeText(512 * 1024), QStringLiteral("応答が 0.5 MB を超えたため受け取りませんでした"));
    RequestDeadlines limits;
    limits.idle = 1'500ms;
    EXPECT_EQ(idleLimitText(limits), QStringLiteral("1.5 秒間新しいデータが届きませんでした"));
}

// Keeps this thread's timers and sockets working for the span, which a plain sleep would not do.
// One processEvents call can return early, hence the loop around it.
void runEventsFor(milliseconds span)
{
    const QDeadlineTimer until(span);
    while (!until.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
}

// The same rules as a request meets them on the loopback server.
class TransportOnTheWireTest : public testing::WithQtApplication {
protected:
    testing::StreamedAnswer ask(const HttpOptions& http)
    {
        return testing::askStreaming(testing::plannerFor(ServiceKind::Gemini, server, http)
                                         ->streamPlan(QStringLiteral("m"), QStringLiteral("p")));
    }

    // GoogleTest builds a new fixture for each test, so the request count covers that test alone.
    FakeHttpServer server;
};

TEST_F(TransportOnTheWireTest, ServerThatNeverAnswersHitsTheIdleLimitOnce)
{
    server.enqueue(CannedResponse::silence());
    HttpOptions http = testing::quickHttpOptions();
    // The failure text must show this value, 300 ms as 0.3 秒, which proves that the limit set here
    // is the one that fired. The single recorded request shows that an idle timeout is not
    // retried.
    http.deadlines.idle = 300ms;
    const testing::StreamedAnswer answer = ask(http);
    EXPECT_EQ(answer.failure, QStringLiteral("Gemini: 0.3 秒間新しいデータが届きませんでした"));
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(TransportOnTheWireTest, SlowAnswerOnAnOpenConnectionIsNoConnectTimeout)
{
    // The answer comes after 900 ms, three times the connect limit set below. If that limit ran
    // until the first data instead of until the connection was made, this request would time out.
    server.enqueue(
        CannedResponse::json(200, R"({"candidates":[{"content":{"parts":[{"text":"ok"}]}}]})").after(900ms));
    HttpOptions http = testing::quickHttpOptions();
    http.deadlines.connect = 300ms;
    const testing::StreamedAnswer answer = ask(http);
    EXPECT_EQ(answer.text, QStringLiteral("ok")) << answer.failure.value_or(QString()).toStdString();
    EXPECT_EQ(answer.attempts, 1);
}

TEST_F(TransportOnTheWireTest, ClientErrorsAreNotRetried)
{
    for (int status : {400, 401, 403, 404}) {
        // A server for each status keeps the request count at one per round; the fixture's own
        // server takes no part.
        FakeHttpServer refusing;
        refusing.enqueue(CannedResponse::json(status, "{}"));
        const testing::StreamedAnswer answer =
            testing::askStreaming(testing::plannerFor(ServiceKind::OpenAi, refusing)
                                      ->streamPlan(QStringLiteral("m"), QStringLiteral("p")));
        EXPECT_EQ(answer.failure, QStringLiteral("OpenAI: HTTP %1 (エラーメッセージなし)").arg(status));
        EXPECT_EQ(refusing.requests().size(), 1u) << status;
    }
}

TEST_F(TransportOnTheWireTest, RetryAfterBeyondTheIdleLimitEndsTheRequest)
{
    // The 30 s asked for is past the idle limit, so the 429 itself is reported at once, with no
    // wait and no second attempt.
    server.enqueue(CannedResponse::json(429, "{}", {{"Retry-After", "30"}}));
    const testing::StreamedAnswer answer = ask(testing::quickHttpOptions());
    EXPECT_EQ(answer.failure, QStringLiteral("Gemini: HTTP 429 (エラーメッセージなし)"));
    EXPECT_EQ(answer.attempts, 1);
}

// A new press during the wait before a retry cancels the request: nothing
// more is sent and nothing more is said.
TEST_F(TransportOnTheWireTest, CancelDuringTheWaitBeforeARetrySendsNothingMore)
{
    // Retry-After sets the wait to one second, which leaves ample room for the cancel at about 300
    // ms to fall inside it.
    server.enqueue(CannedResponse::json(503, "{}", {{"Retry-After", "1"}}));
    StreamingDescription request;
    // Counts all three ways a request can end, so zero at the close means that none of them was
    // signalled after the cancel.
    int endings = 0;
    QObject::connect(&request, &StreamingDescription::finished, [&endings] { ++endings; });
    QObject::connect(&request, &StreamingDescription::failed, [&endings] { ++endings; });
    QObject::connect(&request, &StreamingDescription::cutOff, [&endings] { ++endings; });
    request.start(testing::plannerFor(ServiceKind::Gemini, server)
                      ->streamPlan(QStringLiteral("m"), QStringLiteral("p")));
    // Long enough for the loopback answer to arrive and the wait to begin.
    runEventsFor(300ms);
    // Makes sure the first request did reach the server; otherwise the cancel would not be tested
    // during a retry wait.
    ASSERT_EQ(server.requests().size(), 1u);
    request.cancel();
    // Past the second the service asked to wait.
    runEventsFor(1'500ms);
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(endings, 0);
}

class TlsOnTheWireTest : public TransportOnTheWireTest {
protected:
    // A skip or a fatal failure here keeps the test body from running, so the tests may
    // dereference identity without checking it.
    void SetUp() override
    {
        ASSERT_TRUE(directory.isValid());
        identity = testing::makeSelfSignedIdentity(directory.path());
        if (!identity)
            GTEST_SKIP() << "the openssl command-line tool is needed to make a test certificate";
    }

    QTemporaryDir directory;
    std::optional<testing::TlsIdentity> identity;
};

TEST_F(TlsOnTheWireTest, TrustedSelfSignedServerIsReached)
{
    FakeHttpServer secure(FakeHttpServer::Mode::Https, identity);
    secure.enqueue(
        CannedResponse::json(200, R"({"candidates":[{"content":{"parts":[{"text":"ok"}]}}]})").after(900ms));
    HttpOptions http = testing::quickHttpOptions();
    http.deadlines.connect = 300ms;  // the handshake is done long before the answer
    // Adding the server's own certificate as an authority is what makes the handshake succeed; the
    // next test leaves it out and is refused.
    http.extraCaCertificatesPem = {identity->certificate.toPem()};
    const testing::StreamedAnswer answer =
        testing::askStreaming(testing::plannerFor(ServiceKind::Gemini, secure, http)
                                  ->streamPlan(QStringLiteral("m"), QStringLiteral("p")));
    EXPECT_EQ(answer.text, QStringLiteral("ok")) << answer.failure.value_or(QString()).toStdString();
    // Must be fatal, since front() on an empty list is undefined.
    ASSERT_EQ(secure.requests().size(), 1u);
    EXPECT_EQ(secure.requests().front().target, "/v1beta/models/m:streamGenerateContent?alt=sse");
}

TEST_F(TlsOnTheWireTest, UntrustedCertificateIsRefusedOnce)
{
    FakeHttpServer secure(FakeHttpServer::Mode::Https, identity);
    secure.enqueue(CannedResponse::json(200, "{}"));
    const testing::StreamedAnswer answer =
        testing::askStreaming(testing::plannerFor(ServiceKind::Gemini, secure)
                                  ->streamPlan(QStringLiteral("m"), QStringLiteral("p")));
    ASSERT_TRUE(answer.failure.has_value());
    EXPECT_TRUE(answer.failure->startsWith(u"Gemini: TLS エラー: ")) << answer.failure->toStdString();
    // The rest of the message is the TLS library's wording, so only one word of it is matched, in
    // either case.
    EXPECT_TRUE(answer.failure->contains(u"self-signed", Qt::CaseInsensitive))
        << answer.failure->toStdString();
    EXPECT_EQ(answer.attempts, 1);
    // The handshake fails before any HTTP is sent, so the queued answer is never asked for.
    EXPECT_TRUE(secure.requests().empty());
}

}  // namespace
}  // namespace lumivex::info
