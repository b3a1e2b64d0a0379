/*
 * Drives StreamingDescription from start() to its last signal against a fake HTTP server, checking
 * that text is handed on piece by piece and that a request ends as finished, failed or cut off.
 * The fixture connects those signals to a Recording; a test queues answers, starts a plan from
 * planFor(), runs the event loop with runToEnd() and then reads the Recording. Nothing arrives
 * without the event loop, so the checks on results come after it. The network module's path is
 * state shared by the whole program, and a test that changes it has to put it back.
 */
#include "info/streaming_description.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include "info/gemini_stream_planner.h"
#include "info/network_module.h"
#include "info/openai_stream_planner.h"
#include "support/fake_http_server.h"
#include "support/qt_printers.h"
#include "support/service_faults.h"
#include "support/test_application.h"

namespace lumivex::info {
namespace {

using namespace std::chrono_literals;
using lumivex::testing::CannedResponse;
using lumivex::testing::FakeHttpServer;
using lumivex::testing::ServiceKind;
using Ending = CannedResponse::Ending;

// The network code is a module beside the viewer; this test program lives
// elsewhere. Set for every test of the program, before any runs.
const bool networkModuleChosen = [] {
    networkModule().useAt(QStringLiteral(LUMIVEX_NETWORK_MODULE_PATH));
    return true;
}();

// Distinctive enough that searching a failure message for it cannot match by accident. Some
// answers below echo it back to check that it is not shown.
const QString key = QStringLiteral("sk-STREAM-7c1d4f9a2b");
const QString model = QStringLiteral("test-model");
const QString prompt = QStringLiteral("オリオン座について神話を含め300文字くらいで教えて");

// The pieces a test service sends; their concatenation is the whole answer.
const std::vector<QString> pieces = {QStringLiteral("オリオン座は"), QStringLiteral("冬の夜空の\n"),
                                     QStringLiteral("狩人の姿です。"), QStringLiteral("三つ星が目印。")};

// Built from the pieces, so changing them changes the expected answer too.
QString wholeAnswer()
{
    QString text;
    for (const QString& piece : pieces)
        text += piece;
    return text;
}

// Gives the text as a quoted and escaped JSON string. The escaping matters because one piece
// contains a newline, and a raw newline would end the event's data line too early.
QByteArray jsonText(const QString& text)
{
    // QJsonDocument holds an array or an object at its top level, not a bare string, so the text
    // goes in as the single element of an array.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    // Drops the brackets: ["abc"] is 7 bytes, and the 5 bytes from index 1 are "abc" with its
    // quotes. Empty text gives [""] and so leaves "".
    return array.sliced(1, array.size() - 2);
}

// One server-sent event in the service's streaming shape.
QByteArray eventWith(ServiceKind service, const QString& text)
{
    // The events end differently on purpose of coverage: OpenAI's with a blank line in LF form,
    // Gemini's in CRLF form, so the parser meets both.
    if (service == ServiceKind::OpenAi)
        return R"(data: {"object":"chat.completion.chunk","choices":[{"index":0,"delta":{"content":)" +
               jsonText(text) + "}}]}\n\n";
    return R"(data: {"candidates":[{"content":{"role":"model","parts":[{"text":)" + jsonText(text) +
           "}]}}]}\r\n\r\n";
}

// The whole answer as the service streams it, one chunk per piece.
std::vector<QByteArray> streamChunks(ServiceKind service, bool withEnd = true)
{
    std::vector<QByteArray> chunks;
    for (const QString& piece : pieces)
        chunks.push_back(eventWith(service, piece));
    // Only OpenAI's stream has an end marker, so withEnd changes nothing for Gemini. With four
    // pieces, OpenAI's full stream has five chunks and Gemini's has four.
    if (service == ServiceKind::OpenAi && withEnd)
        chunks.push_back("data: [DONE]\n\n");
    return chunks;
}

CannedResponse streamOf(ServiceKind service, bool withEnd = true)
{
    return CannedResponse::stream("text/event-stream", streamChunks(service, withEnd));
}

// The same text in the service's ordinary, unstreamed answer format.
QByteArray plainAnswer(ServiceKind service, const QString& text)
{
    if (service == ServiceKind::OpenAi)
        return R"({"choices":[{"index":0,"message":{"role":"assistant","content":)" + jsonText(text) + "}}]}";
    return R"({"candidates":[{"content":{"role":"model","parts":[{"text":)" + jsonText(text) + "}]}}]}";
}

// The 10 ms backoff keeps tests with retries short. The connect and idle limits stay well below
// the 20 s guard in runUntil(), so a stuck request reports its own failure before the guard gives
// up.
HttpOptions quickOptions()
{
    HttpOptions http;
    http.deadlines.connect = 2s;
    http.deadlines.idle = 5s;
    http.deadlines.firstBackoff = 10ms;
    return http;
}

// The planner is a temporary that is gone when this returns, so the plan has to hold all it needs.
// OpenAI's base URL includes "/v1", while Gemini's planner adds its version itself.
StreamPlan planFor(ServiceKind service, const FakeHttpServer& server, HttpOptions http = quickOptions(),
                   const QString& apiKey = key)
{
    if (service == ServiceKind::OpenAi)
        return OpenAiStreamPlanner({apiKey, server.baseUrl() + QStringLiteral("/v1"), std::move(http)})
            .streamPlan(model, prompt);
    return GeminiStreamPlanner({apiKey, server.baseUrl(), std::move(http)}).streamPlan(model, prompt);
}

// Everything a request said, in order.
struct Recording {
    // Each entry is the whole text up to that moment, not just the new piece.
    std::vector<QString> textsSoFar;
    // Runs parallel to textsSoFar: how many chunks the server had sent when that text was
    // reported. It shows whether text was held back until later chunks came.
    std::vector<int> chunksSentThen;
    // Raised by each of the three ending signals, so a value of 1 proves that exactly one of them
    // was emitted, once.
    int endings = 0;
    std::optional<QString> finishedText;
    // Set by both failed and cutOff, so it cannot tell them apart; cutOffText can.
    std::optional<QString> failure;
    std::optional<QString> cutOffText;
};

class StreamingDescriptionTest : public lumivex::testing::WithQtApplication {
protected:
    // Connected before a test body runs, so this recording slot is called ahead of any slot the
    // test connects to the same signal.
    StreamingDescriptionTest()
    {
        // The first argument is ignored; the second is the accumulated text.
        QObject::connect(&request, &StreamingDescription::textAppended,
                         [this](const QString&, const QString& so) {
                             seen.textsSoFar.push_back(so);
                             seen.chunksSentThen.push_back(server.chunksSent());
                         });
        QObject::connect(&request, &StreamingDescription::finished, [this](const QString& text) {
            ++seen.endings;
            seen.finishedText = text;
        });
        QObject::connect(&request, &StreamingDescription::failed, [this](const QString& failure) {
            ++seen.endings;
            seen.failure = failure;
        });
        // This ending carries two values, the text received before the break and the reason for
        // it.
        QObject::connect(&request, &StreamingDescription::cutOff,
                         [this](const QString& text, const QString& failure) {
                             ++seen.endings;
                             seen.cutOffText = text;
                             seen.failure = failure;
                         });
    }

    // Runs the event loop until `done` holds; false if it never does (a hang guard, not a timing check).
    static bool runUntil(const std::function<bool()>& done)
    {
        QDeadlineTimer guard(20s);
        // The condition is tested before events are processed, so one that already holds returns
        // at once. The guard is consulted only while it is false.
        while (!done()) {
            if (guard.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        return true;
    }

    bool runToEnd()
    {
        return runUntil([this] { return seen.endings > 0; });
    }

    // Declared before the request, so it is constructed earlier and destroyed later, and the
    // request never outlives its server.
    FakeHttpServer server;
    StreamingDescription request;
    Recording seen;
};

class ServiceStreamTest : public StreamingDescriptionTest,
                          public ::testing::WithParamInterface<ServiceKind> {};

// The server sends each chunk only after the text of the one before has
// reached the request: if the request kept the text until the reply ended,
// this would never finish.
TEST_P(ServiceStreamTest, PiecesAppearInOrderBeforeTheReplyEnds)
{
    CannedResponse answer = streamOf(GetParam());
    // Holds back the chunks after the first until releaseNextChunk() is called.
    answer.chunksOnRelease = true;
    const int chunkCount = static_cast<int>(answer.chunks.size());
    server.enqueue(answer);
    // Each reported text lets the next chunk go. The fixture's slot was connected first, and slots
    // run in connection order, so chunksSentThen is read before this release can raise the count.
    QObject::connect(&request, &StreamingDescription::textAppended, &server,
                     &FakeHttpServer::releaseNextChunk);
    request.start(planFor(GetParam(), server));
    // Gemini's stream ends only when it closes: after the last piece, release the ending.
    ASSERT_TRUE(runUntil([&] { return seen.endings > 0 || server.chunksSent() == chunkCount; }));
    server.releaseNextChunk();
    ASSERT_TRUE(runToEnd());

    ASSERT_TRUE(seen.finishedText.has_value()) << seen.failure.value_or(QString()).toStdString();
    EXPECT_EQ(*seen.finishedText, wholeAnswer());
    // The loop below indexes by piece, so the sizes have to agree first.
    ASSERT_EQ(seen.textsSoFar.size(), pieces.size());
    QString expected;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        expected += pieces[i];
        EXPECT_EQ(seen.textsSoFar[i], expected);
        // When piece i is reported, the server may have sent just i + 1 chunks: 1 for the first
        // piece, 4 for the last.
        EXPECT_EQ(seen.chunksSentThen[i], static_cast<int>(i) + 1)
            << "piece " << i << " waited for later chunks";
    }
    // With four pieces this is index 2, the text after three of them: a true prefix of the answer
    // and shorter than it.
    const QString midpoint = seen.textsSoFar[pieces.size() / 2];
    EXPECT_TRUE(wholeAnswer().startsWith(midpoint) && midpoint.size() < wholeAnswer().size());
    EXPECT_EQ(seen.endings, 1);
    EXPECT_FALSE(request.isRunning());
}

TEST_P(ServiceStreamTest, AsksForTheStreamingForm)
{
    server.enqueue(streamOf(GetParam()));
    request.start(planFor(GetParam(), server));
    ASSERT_TRUE(runToEnd());
    ASSERT_EQ(server.requests().size(), 1u);
    const lumivex::testing::RecordedRequest& sent = server.requests().front();
    const QJsonObject body = QJsonDocument::fromJson(sent.body).object();
    if (GetParam() == ServiceKind::OpenAi) {
        EXPECT_EQ(sent.target, "/v1/chat/completions");
        EXPECT_EQ(sent.header("Authorization"), "Bearer " + key.toUtf8());
        EXPECT_EQ(body.value(u"stream"), QJsonValue(true));
        EXPECT_EQ(body.value(u"model"), model);
    } else {
        EXPECT_EQ(sent.target, "/v1beta/models/test-model:streamGenerateContent?alt=sse");
        EXPECT_EQ(sent.header("x-goog-api-key"), key.toUtf8());
        // A level missing from the body gives an undefined value instead of crashing, so a wrong
        // shape shows up as a failed comparison.
        EXPECT_EQ(body.value(u"contents")[0][u"parts"][0][u"text"], prompt);
    }
}

// A local compatible server that does not stream answers with one JSON object.
TEST_P(ServiceStreamTest, PlainJsonAnswerStillWorks)
{
    server.enqueue(CannedResponse::json(200, plainAnswer(GetParam(), wholeAnswer())));
    request.start(planFor(GetParam(), server));
    ASSERT_TRUE(runToEnd());
    ASSERT_TRUE(seen.finishedText.has_value()) << seen.failure.value_or(QString()).toStdString();
    EXPECT_EQ(*seen.finishedText, wholeAnswer());
    // An unstreamed answer still goes through textAppended, once and with the whole text, so a
    // listener that shows text from that signal needs no special case.
    EXPECT_EQ(seen.textsSoFar, std::vector<QString>{wholeAnswer()});
}

TEST_P(ServiceStreamTest, TooManyRequestsThenTheStream)
{
    // Answers are served in the order queued: first the refusal, whose zero Retry-After asks for
    // no wait, then the stream.
    server.enqueue(CannedResponse::json(429, R"({"error":{"message":"slow down"}})", {{"Retry-After", "0"}}));
    server.enqueue(streamOf(GetParam()));
    request.start(planFor(GetParam(), server));
    ASSERT_TRUE(runToEnd());
    ASSERT_TRUE(seen.finishedText.has_value()) << seen.failure.value_or(QString()).toStdString();
    EXPECT_EQ(*seen.finishedText, wholeAnswer());
    EXPECT_EQ(server.requests().size(), 2u);
    // The count includes the first try, so one retry makes 2.
    EXPECT_EQ(request.attempts(), 2);
}

TEST_P(ServiceStreamTest, ResetMidStreamKeepsTheTextReceived)
{
    // Without the end marker and cut to two events, so the reset comes while the answer is plainly
    // incomplete.
    CannedResponse answer = streamOf(GetParam(), false);
    answer.chunks.resize(2);
    answer.ending = Ending::ResetMidBody;
    server.enqueue(answer);
    request.start(planFor(GetParam(), server));
    ASSERT_TRUE(runToEnd());
    ASSERT_TRUE(seen.cutOffText.has_value());
    EXPECT_EQ(*seen.cutOffText, pieces[0] + pieces[1]);
    // The request object itself keeps the partial text after the ending, not just the signal.
    EXPECT_EQ(request.text(), pieces[0] + pieces[1]);
    EXPECT_FALSE(seen.finishedText.has_value());
    EXPECT_EQ(server.requests().size(), 1u) << "a stream that has begun is not asked again";
    EXPECT_EQ(seen.endings, 1);
}

TEST_P(ServiceStreamTest, ServerErrorIsRetriedThenReportedWithoutTheKey)
{
    // The service's message repeats the key, as a careless server might. The failure shown to the
    // user has to drop it and still name the status.
    const QByteArray echo = R"({"error":{"message":"bad key )" + key.toUtf8() + R"(","code":500}})";
    server.enqueue(CannedResponse::json(500, echo));
    request.start(planFor(GetParam(), server));
    ASSERT_TRUE(runToEnd());
    ASSERT_TRUE(seen.failure.has_value());
    EXPECT_FALSE(seen.cutOffText.has_value());
    EXPECT_FALSE(seen.failure->contains(key));
    EXPECT_TRUE(seen.failure->contains(QStringLiteral("HTTP 500"))) << seen.failure->toStdString();
    // The first try and two retries. A single answer is queued, and it serves all three.
    EXPECT_EQ(server.requests().size(), 3u);
}

TEST_P(ServiceStreamTest, RedirectIsNotFollowed)
{
    // Nothing useful answers at the target, so following the redirect would give a failure that
    // does not mention 302. The single request shows that the status is not retried either.
    server.enqueue(CannedResponse::json(302, "", {{"Location", "http://127.0.0.1:1/elsewhere"}}));
    request.start(planFor(GetParam(), server));
    ASSERT_TRUE(runToEnd());
    ASSERT_TRUE(seen.failure.has_value());
    EXPECT_TRUE(seen.failure->contains(QStringLiteral("HTTP 302"))) << seen.failure->toStdString();
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_P(ServiceStreamTest, MissingKeySendsNothing)
{
    // A plan that cannot be sent still ends through the failed signal, so callers need no separate
    // check of what start() did.
    request.start(planFor(GetParam(), server, quickOptions(), QString()));
    ASSERT_TRUE(runToEnd());
    ASSERT_TRUE(seen.failure.has_value());
    EXPECT_TRUE(seen.failure->contains(QStringLiteral("APIキーがありません"))) << seen.failure->toStdString();
    EXPECT_EQ(server.connectionCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Services, ServiceStreamTest,
                         ::testing::Values(ServiceKind::OpenAi, ServiceKind::Gemini),
                         [](const ::testing::TestParamInfo<ServiceKind>& info) {
                             return info.param == ServiceKind::OpenAi ? "OpenAI" : "Gemini";
                         });

// A separate object with its own failure variable is used, so the fixture's recording stays out of
// this test.
TEST_F(StreamingDescriptionTest, AMissingNetworkModuleFailsTheRequestLaterAndSendsNothing)
{
    ASSERT_TRUE(networkModuleChosen);
    const QString missing = QStringLiteral(LUMIVEX_NETWORK_MODULE_PATH) + QStringLiteral(".missing");
    networkModule().useAt(missing);
    StreamingDescription withoutModule;
    std::optional<QString> failure;
    QObject::connect(&withoutModule, &StreamingDescription::failed,
                     [&](const QString& text) { failure = text; });
    withoutModule.start(planFor(ServiceKind::Gemini, server, quickOptions(), key));
    // Put back before the first check after start(), because a failing ASSERT leaves the test
    // early and would hand the wrong path to later tests. The failure still names the missing
    // path, so the lookup has already happened inside start().
    networkModule().useAt(QStringLiteral(LUMIVEX_NETWORK_MODULE_PATH));
    // Callers can rely on no signal arriving while start() is still running; until the event loop
    // runs, the request counts as running.
    EXPECT_FALSE(failure.has_value()) << "said from the event loop, after start() returned";
    EXPECT_TRUE(withoutModule.isRunning());
    ASSERT_TRUE(runUntil([&] { return failure.has_value(); }));
    EXPECT_EQ(*failure, QStringLiteral("Gemini: 通信の機能を読み込めませんでした（%1）").arg(missing));
    EXPECT_FALSE(withoutModule.isRunning());
    EXPECT_EQ(server.connectionCount(), 0);
}

TEST_F(StreamingDescriptionTest, PreparedAheadTheFirstRequestNeedsNoLoading)
{
    server.enqueue(streamOf(ServiceKind::Gemini));
    // Has to come before the path is changed: it loads the module while the path is still right.
    request.prepare();
    // If start() loaded the module again, it would fail as in the test above. The finished answer
    // proves that it used what prepare() had loaded.
    networkModule().useAt(QStringLiteral(LUMIVEX_NETWORK_MODULE_PATH) + QStringLiteral(".missing"));
    request.start(planFor(ServiceKind::Gemini, server));
    networkModule().useAt(QStringLiteral(LUMIVEX_NETWORK_MODULE_PATH));
    ASSERT_TRUE(runToEnd());
    ASSERT_TRUE(seen.finishedText.has_value()) << seen.failure.value_or(QString()).toStdString();
    EXPECT_EQ(*seen.finishedText, wholeAnswer());
}

// All the text arrived, but without OpenAI's end marker a closed connection cannot be told from a
// broken one, so the answer counts as cut off.
TEST_F(StreamingDescriptionTest, OpenAiStreamClosedBeforeDoneIsCutOff)
{
    server.enqueue(streamOf(ServiceKind::OpenAi, false));
    request.start(planFor(ServiceKind::OpenAi, server));
    ASSERT_TRUE(runToEnd());
    ASSERT_TRUE(seen.cutOffText.has_value());
    EXPECT_EQ(*seen.cutOffText, wholeAnswer());
    EXPECT_TRUE(seen.failure->startsWith(QStringLiteral("OpenAI: "))) << seen.failure->toStdString();
}

TEST_F(StreamingDescriptionTest, ErrorEventAfterTextIsCutOff)
{
    CannedResponse answer = streamOf(ServiceKind::OpenAi, false);
    answer.chunks.resize(1);
    // An error inside a stream whose HTTP status was 200. The key in its message checks that
    // cut-off failures are cleared of it as well.
    answer.chunks.push_back(R"(data: {"error":{"message":"overloaded )" + key.toUtf8() + "\"}}\n\n");
    server.enqueue(answer);
    request.start(planFor(ServiceKind::OpenAi, server));
    ASSERT_TRUE(runToEnd());
    ASSERT_TRUE(seen.cutOffText.has_value());
    EXPECT_EQ(*seen.cutOffText, pieces[0]);
    EXPECT_TRUE(seen.failure->contains(QStringLiteral("overloaded"))) << seen.failure->toStdString();
    EXPECT_FALSE(seen.failure->contains(key));
}

TEST_F(StreamingDescriptionTest, StalledStreamIsCutOffAfterTheIdleLimit)
{
    CannedResponse answer = streamOf(ServiceKind::Gemini);
    answer.chunks.resize(1);
    // The one remaining event is still delivered, and then the server goes silent without closing.
    answer.ending = Ending::StallAfterHeaders;
    server.enqueue(answer);
    HttpOptions http = quickOptions();
    // Short enough for a quick test; the failure gives it in seconds, so 300 ms reads as 0.3.
    http.deadlines.idle = 300ms;
    request.start(planFor(ServiceKind::Gemini, server, http));
    ASSERT_TRUE(runToEnd());
    ASSERT_TRUE(seen.cutOffText.has_value());
    EXPECT_EQ(*seen.cutOffText, pieces[0]);
    EXPECT_EQ(*seen.failure, QStringLiteral("Gemini: 0.3 秒間新しいデータが届きませんでした"));
}

TEST_F(StreamingDescriptionTest, AnswerOverTheSizeLimitIsRefused)
{
    CannedResponse answer = streamOf(ServiceKind::OpenAi);
    // A line starting with a colon is a comment in an event stream and adds no text. At 4099 bytes
    // it exceeds the 1024 byte limit alone, so the limit has to count received bytes and not the
    // answer's text.
    answer.chunks.insert(answer.chunks.begin() + 1, ": " + QByteArray(4096, 'x') + "\n");
    server.enqueue(answer);
    HttpOptions http = quickOptions();
    http.maxBodyBytes = 1024;
    request.start(planFor(ServiceKind::OpenAi, server, http));
    ASSERT_TRUE(runToEnd());
    ASSERT_TRUE(seen.failure.has_value());
    EXPECT_FALSE(seen.finishedText.has_value());
    // The first piece may or may not have been reported before the limit was hit, so both no text
    // and that one piece are accepted.
    EXPECT_LE(request.text().size(), pieces[0].size());
}

TEST_F(StreamingDescriptionTest, GeminiStreamClosedMidEventIsCutOff)
{
    CannedResponse answer = streamOf(ServiceKind::Gemini);
    answer.chunks.resize(1);
    // Breaks off inside a JSON string and has no blank line to end the event, so its partial text
    // may not be reported.
    answer.chunks.push_back(R"(data: {"candidates":[{"content":{"parts":[{"text":"三つ)");
    server.enqueue(answer);
    request.start(planFor(ServiceKind::Gemini, server));
    ASSERT_TRUE(runToEnd());
    ASSERT_TRUE(seen.cutOffText.has_value());
    EXPECT_EQ(*seen.cutOffText, pieces[0]);
}

TEST_F(StreamingDescriptionTest, RefusedConnectionIsRetriedThenReported)
{
    // Points at a port where nobody listens, so the fixture's server plays no part and each try
    // fails at once.
    OpenAiStreamPlanner client(
        {key, QStringLiteral("http://127.0.0.1:%1/v1").arg(lumivex::testing::closedPort()), quickOptions()});
    request.start(client.streamPlan(model, prompt));
    ASSERT_TRUE(runToEnd());
    ASSERT_TRUE(seen.failure.has_value());
    EXPECT_EQ(*seen.failure, QStringLiteral("OpenAI: ネットワークエラー: Connection refused (3 回試行)"));
    EXPECT_EQ(request.attempts(), 3);
}

TEST_F(StreamingDescriptionTest, HandshakeThatNeverCompletesHitsTheConnectLimit)
{
    // A server of its own, since the fixture's answers normally. Each try opens a new connection
    // to it, which is why three are counted.
    FakeHttpServer mute(FakeHttpServer::Mode::Mute);
    HttpOptions http = quickOptions();
    // The limit applies to each try, so the failure names 0.2 seconds although the three tries
    // together take longer.
    http.deadlines.connect = 200ms;
    request.start(planFor(ServiceKind::Gemini, mute, http));
    ASSERT_TRUE(runToEnd());
    ASSERT_TRUE(seen.failure.has_value());
    EXPECT_EQ(*seen.failure, QStringLiteral("Gemini: 接続の制限時間を過ぎました: 0.2 秒 (3 回試行)"));
    EXPECT_EQ(mute.connectionCount(), 3);
}

TEST_F(StreamingDescriptionTest, CancelStopsEverySignal)
{
    CannedResponse answer = streamOf(ServiceKind::OpenAi);
    answer.chunksOnRelease = true;
    server.enqueue(answer);
    request.start(planFor(ServiceKind::OpenAi, server));
    // Waits for the first piece, so that the cancel hits a stream already under way and not one
    // still connecting.
    ASSERT_TRUE(runUntil([&] { return !seen.textsSoFar.empty(); }));
    request.cancel();
    EXPECT_FALSE(request.isRunning());
    // The server goes on; nothing of it may reach the cancelled request.
    for (std::size_t i = 0; i <= answer.chunks.size(); ++i) {
        server.releaseNextChunk();
        QCoreApplication::processEvents();
    }
    // Nothing was released before the cancel, so exactly one piece had arrived. Cancelling is
    // silent: it counts as no ending.
    EXPECT_EQ(seen.textsSoFar.size(), 1u);
    EXPECT_EQ(seen.endings, 0);
}

// A new press cancels the running request and starts its own on the same object.
TEST_F(StreamingDescriptionTest, StartWhileRunningReplacesTheRequest)
{
    // Never released past its first chunk, so the first request is certainly still running when
    // the second starts.
    CannedResponse slow = streamOf(ServiceKind::OpenAi);
    slow.chunksOnRelease = true;
    server.enqueue(slow);
    server.enqueue(CannedResponse::stream(
        "text/event-stream",
        {eventWith(ServiceKind::OpenAi, QStringLiteral("ペルセウス座")), "data: [DONE]\n\n"}));
    request.start(planFor(ServiceKind::OpenAi, server));
    ASSERT_TRUE(runUntil([&] { return !seen.textsSoFar.empty(); }));
    request.start(planFor(ServiceKind::OpenAi, server));
    ASSERT_TRUE(runToEnd());
    ASSERT_TRUE(seen.finishedText.has_value()) << seen.failure.value_or(QString()).toStdString();
    // The new text starts from nothing; the piece already received by the replaced request is not
    // kept in front of it.
    EXPECT_EQ(*seen.finishedText, QStringLiteral("ペルセウス座"));
    // The one ending belongs to the second request; the replaced one reports none.
    EXPECT_EQ(seen.endings, 1);
}

}  // namespace
}  // namespace lumivex::info
