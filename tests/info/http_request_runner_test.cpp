/*
 * Runs HTTP calls against a scripted local server and checks how they end: answered, timed out,
 * refused, retried or cancelled. A test queues its canned responses first, builds a runner from
 * shortened deadlines and then calls the fixture's post(), which starts the clock and returns when
 * the call is over. post() processes Qt events while it waits, so timers armed before it can
 * interrupt the call from the same thread. Attempt counts, the server's record of requests and the
 * elapsed time then show which path the runner took. The TLS tests add a temporary certificate and
 * are skipped when none can be made.
 */
#include "info/http_request_runner.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include "support/fake_http_server.h"
#include "support/qt_printers.h"
#include "support/self_signed_identity.h"
#include "support/test_application.h"

namespace lumivex::info {
namespace {

using namespace std::chrono_literals;
using testing::CannedResponse;
using testing::FakeHttpServer;
using Kind = HttpOutcome::Kind;

// Generous enough for a loaded machine, short enough for a quick test.
constexpr auto shortWait = 300ms;
// Lies below the 5 s total deadline of fastOptions(), so a call that ends within it was stopped by
// the shorter deadline or the cancel under test.
constexpr auto mustFinishWithin = 3s;

// Starting point for the tests: they take a copy and shorten the one deadline they are about. The
// 10 ms backoff keeps retries quick, and the 5 s total is what a long Retry-After is measured
// against.
HttpOptions fastOptions()
{
    HttpOptions options;
    options.deadlines.connect = 2s;
    options.deadlines.total = 5s;
    options.deadlines.firstBackoff = 10ms;
    return options;
}

QNetworkRequest requestTo(const QString& url)
{
    // The inner braces matter: with parentheses the line would declare a function instead of a
    // request.
    QNetworkRequest request{QUrl(url)};
    request.setRawHeader("Content-Type", "application/json");
    return request;
}

class HttpRequestRunnerTest : public testing::WithQtApplication {
protected:
    // Restarts the clock on every call, so elapsed() covers the latest post() and none of the
    // server or runner set-up before it.
    HttpOutcome post(HttpRequestRunner& runner, const QString& url)
    {
        clock.start();
        return runner.post(requestTo(url), "{}");
    }
    std::chrono::milliseconds elapsed() const { return std::chrono::milliseconds(clock.elapsed()); }

    QElapsedTimer clock;
};

TEST_F(HttpRequestRunnerTest, AnswerIsReturnedWithStatusAndBody)
{
    FakeHttpServer server;
    server.enqueue(CannedResponse::json(200, R"({"ok":true})"));
    HttpRequestRunner runner(fastOptions());
    const HttpOutcome outcome = post(runner, server.baseUrl() + QStringLiteral("/x"));
    EXPECT_EQ(outcome.kind, Kind::Answered);
    EXPECT_EQ(outcome.status, 200);
    EXPECT_EQ(outcome.body, R"({"ok":true})");
    EXPECT_EQ(outcome.attempts, 1);
}

TEST_F(HttpRequestRunnerTest, ServerThatNeverAnswersTimesOut)
{
    FakeHttpServer server;
    server.enqueue(CannedResponse::silence());
    HttpOptions options = fastOptions();
    options.deadlines.total = shortWait;
    HttpRequestRunner runner(options);
    const HttpOutcome outcome = post(runner, server.baseUrl());
    EXPECT_EQ(outcome.kind, Kind::Timeout);
    // The 10 ms of slack lets a deadline that fires slightly early pass: 290 ms is enough for a
    // limit of 300 ms.
    EXPECT_GE(elapsed(), shortWait - 10ms);
    EXPECT_LT(elapsed(), mustFinishWithin);
    // The silence has used up the total deadline, so no second request may follow.
    EXPECT_EQ(server.requests().size(), 1u);
    // The deadlines passed here must be those the runner worked with, because the text names the
    // limit: 300 ms reads as 0.3 秒.
    EXPECT_EQ(HttpRequestRunner::describeTransportFailure(outcome, options.deadlines),
              "応答の制限時間を過ぎました: 0.3 秒");
}

TEST_F(HttpRequestRunnerTest, RefusedConnectionIsRetriedTwice)
{
    HttpRequestRunner runner(fastOptions());
    const HttpOutcome outcome =
        post(runner, QStringLiteral("http://127.0.0.1:%1/").arg(testing::closedPort()));
    EXPECT_EQ(outcome.kind, Kind::NetworkError);
    EXPECT_EQ(outcome.networkError, QNetworkReply::ConnectionRefusedError);
    // One first try and two retries. The count also goes into the text below, which a
    // single-attempt timeout leaves out.
    EXPECT_EQ(outcome.attempts, 3);
    EXPECT_EQ(HttpRequestRunner::describeTransportFailure(outcome, fastOptions().deadlines),
              "ネットワークエラー: Connection refused (3 回試行)");
}

TEST_F(HttpRequestRunnerTest, HandshakeThatNeverCompletesHitsTheConnectTimeout)
{
    // A mute server takes the connection but never finishes the TLS handshake. The https URL below
    // is needed for this, since plain HTTP has no handshake to wait for.
    FakeHttpServer server(FakeHttpServer::Mode::Mute);
    HttpOptions options = fastOptions();
    options.deadlines.connect = 200ms;
    HttpRequestRunner runner(options);
    const HttpOutcome outcome = post(runner, QStringLiteral("https://127.0.0.1:%1/").arg(server.port()));
    EXPECT_EQ(outcome.kind, Kind::ConnectTimeout);
    EXPECT_EQ(outcome.attempts, 3);
    // Three connections on the server's side show that TCP itself succeeded and that the connect
    // deadline covers the handshake too. The three waits of 200 ms add up to about 600 ms, well
    // within the 3 s bound.
    EXPECT_EQ(server.connectionCount(), 3);
    EXPECT_LT(elapsed(), mustFinishWithin);
    EXPECT_EQ(HttpRequestRunner::describeTransportFailure(outcome, options.deadlines),
              "接続の制限時間を過ぎました: 0.2 秒 (3 回試行)");
}

TEST_F(HttpRequestRunnerTest, SlowAnswerOnAnOpenConnectionIsNoConnectTimeout)
{
    FakeHttpServer server;
    // The answer comes after 900 ms, three times the connect deadline set below. The call succeeds
    // in one attempt only if that deadline stops counting once the connection is open.
    server.enqueue(CannedResponse::json(200, "{}").after(3 * shortWait));
    HttpOptions options = fastOptions();
    options.deadlines.connect = shortWait;
    HttpRequestRunner runner(options);
    const HttpOutcome outcome = post(runner, server.baseUrl());
    EXPECT_EQ(outcome.kind, Kind::Answered);
    EXPECT_EQ(outcome.attempts, 1);
}

TEST_F(HttpRequestRunnerTest, TooManyRequestsThenSuccess)
{
    FakeHttpServer server;
    server.enqueue(CannedResponse::json(429, R"({"error":{"message":"slow down"}})"));
    server.enqueue(CannedResponse::json(200, R"({"ok":1})"));
    HttpRequestRunner runner(fastOptions());
    const HttpOutcome outcome = post(runner, server.baseUrl());
    EXPECT_EQ(outcome.kind, Kind::Answered);
    EXPECT_EQ(outcome.status, 200);
    EXPECT_EQ(outcome.attempts, 2);
    EXPECT_EQ(server.requests().size(), 2u);
    // A retry has to send the same body again, not an empty or half-read one.
    EXPECT_EQ(server.requests()[0].body, server.requests()[1].body);
}

TEST_F(HttpRequestRunnerTest, ServerErrorsAreRetriedAtMostTwice)
{
    FakeHttpServer server;
    // The single queued 503 serves all three requests, and the outcome reports the status of the
    // last one.
    server.enqueue(CannedResponse::json(503, "{}"));
    HttpRequestRunner runner(fastOptions());
    const HttpOutcome outcome = post(runner, server.baseUrl());
    EXPECT_EQ(outcome.status, 503);
    EXPECT_EQ(outcome.attempts, 3);
    EXPECT_EQ(server.requests().size(), 3u);
}

TEST_F(HttpRequestRunnerTest, ClientErrorsAreNotRetried)
{
    for (int status : {400, 401, 403, 404}) {
        // A fresh server for each status, so the count of one request belongs to that status
        // alone.
        FakeHttpServer server;
        server.enqueue(CannedResponse::json(status, "{}"));
        HttpRequestRunner runner(fastOptions());
        const HttpOutcome outcome = post(runner, server.baseUrl());
        EXPECT_EQ(outcome.status, status);
        EXPECT_EQ(server.requests().size(), 1u) << status;
    }
}

TEST_F(HttpRequestRunnerTest, RetryAfterIsHonoured)
{
    FakeHttpServer server;
    server.enqueue(CannedResponse::json(429, "{}", {{"Retry-After", "1"}}));
    server.enqueue(CannedResponse::json(200, "{}"));
    HttpRequestRunner runner(fastOptions());
    const HttpOutcome outcome = post(runner, server.baseUrl());
    EXPECT_EQ(outcome.status, 200);
    // Without the header the retry would follow after about 10 ms, so this bound holds only if the
    // runner waits for the second the server asked for. 950 ms leaves some slack for timers.
    EXPECT_GE(elapsed(), 950ms);
}

TEST_F(HttpRequestRunnerTest, RetryAfterBeyondTheDeadlineEndsTheCall)
{
    FakeHttpServer server;
    // Waiting 30 s cannot fit into the 5 s total, so the runner hands back the 429 it has at once
    // instead of sleeping until the deadline.
    server.enqueue(CannedResponse::json(429, "{}", {{"Retry-After", "30"}}));
    HttpRequestRunner runner(fastOptions());
    const HttpOutcome outcome = post(runner, server.baseUrl());
    EXPECT_EQ(outcome.status, 429);
    EXPECT_EQ(outcome.attempts, 1);
    EXPECT_LT(elapsed(), mustFinishWithin);
}

TEST_F(HttpRequestRunnerTest, CancelEndsTheCallInProgress)
{
    FakeHttpServer server;
    server.enqueue(CannedResponse::silence());
    HttpRequestRunner runner(fastOptions());
    // Has to be armed before post(), which does not return until the call is over. With the runner
    // as context object the timer is dropped if the runner is destroyed first.
    QTimer::singleShot(shortWait, &runner, &HttpRequestRunner::cancel);
    const HttpOutcome outcome = post(runner, server.baseUrl());
    EXPECT_EQ(outcome.kind, Kind::Cancelled);
    EXPECT_LT(elapsed(), mustFinishWithin);
    EXPECT_EQ(HttpRequestRunner::describeTransportFailure(outcome, fastOptions().deadlines),
              "要求を取り消しました");
}

TEST_F(HttpRequestRunnerTest, CancelDuringTheBackoffEndsTheCall)
{
    FakeHttpServer server;
    // The 2 s Retry-After opens a long pause between attempts, and the cancel at 300 ms falls into
    // it. Ending below 1500 ms shows that the pause was cut short, and the single request that no
    // retry followed.
    server.enqueue(CannedResponse::json(503, "{}", {{"Retry-After", "2"}}));
    HttpRequestRunner runner(fastOptions());
    QTimer::singleShot(shortWait, &runner, &HttpRequestRunner::cancel);
    const HttpOutcome outcome = post(runner, server.baseUrl());
    EXPECT_EQ(outcome.kind, Kind::Cancelled);
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_LT(elapsed(), 1500ms);
}

TEST_F(HttpRequestRunnerTest, ApplicationExitEndsTheCallAsCancelled)
{
    FakeHttpServer server;
    server.enqueue(CannedResponse::silence());
    HttpRequestRunner runner(fastOptions());
    // Fires while post() is waiting with no reply in. The runner must report the interrupted wait
    // as cancelled, not as a network error or a timeout.
    QTimer::singleShot(shortWait, [] { QCoreApplication::exit(0); });
    const HttpOutcome outcome = post(runner, server.baseUrl());
    EXPECT_EQ(outcome.kind, Kind::Cancelled);
    EXPECT_LT(elapsed(), mustFinishWithin);

    // While the exit is pending every new call ends at once, as the program would.
    EXPECT_EQ(post(runner, server.baseUrl()).kind, Kind::Cancelled);

    // exit() leaves the thread's "quit now" flag set; a main loop run clears it for the next tests.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    // Returns only because the zero timer above is already queued. Starting it after this line
    // would leave the test hanging.
    QCoreApplication::exec();
}

class TlsRunnerTest : public HttpRequestRunnerTest {
protected:
    // A skip or a failed assertion here keeps the test body from running, which is why the tests
    // below may use identity without checking it first.
    void SetUp() override
    {
        ASSERT_TRUE(directory.isValid());
        identity = testing::makeSelfSignedIdentity(directory.path());
        if (!identity)
            GTEST_SKIP() << "the openssl command-line tool is needed to make a test certificate";
    }

    // Place for the certificate files, removed together with the fixture after each test.
    QTemporaryDir directory;
    std::optional<testing::TlsIdentity> identity;
};

TEST_F(TlsRunnerTest, TrustedSelfSignedServerIsReached)
{
    FakeHttpServer server(FakeHttpServer::Mode::Https, identity);
    server.enqueue(CannedResponse::json(200, R"({"ok":true})").after(3 * shortWait));
    HttpOptions options = fastOptions();
    options.deadlines.connect = shortWait;  // the handshake is done long before the answer
    // Adding the server's own certificate as a CA is what makes the handshake succeed. The next
    // test leaves this out and is refused.
    options.extraCaCertificates = {identity->certificate};
    HttpRequestRunner runner(options);
    const HttpOutcome outcome = post(runner, server.baseUrl() + QStringLiteral("/secure"));
    EXPECT_EQ(outcome.kind, Kind::Answered) << outcome.detail.toStdString();
    EXPECT_EQ(outcome.status, 200);
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests().front().target, "/secure");
}

TEST_F(TlsRunnerTest, UntrustedCertificateIsRefused)
{
    FakeHttpServer server(FakeHttpServer::Mode::Https, identity);
    server.enqueue(CannedResponse::json(200, "{}"));
    HttpRequestRunner runner(fastOptions());
    const HttpOutcome outcome = post(runner, server.baseUrl());
    EXPECT_EQ(outcome.kind, Kind::TlsError);
    // A certificate does not get better by asking again, so unlike a refused connection this
    // failure is not retried.
    EXPECT_EQ(outcome.attempts, 1);
    // The refusal comes during the handshake, before headers or body have left the client.
    EXPECT_TRUE(server.requests().empty());
    const QString text = HttpRequestRunner::describeTransportFailure(outcome, fastOptions().deadlines);
    EXPECT_TRUE(text.startsWith(u"TLS エラー: ")) << text.toStdString();
    // The wording after the prefix comes from the TLS layer, so just one word of it is checked, in
    // either case.
    EXPECT_TRUE(text.contains(u"self-signed", Qt::CaseInsensitive)) << text.toStdString();
}

}  // namespace
}  // namespace lumivex::info
