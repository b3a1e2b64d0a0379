/*
 * Provokes failures of many kinds with a known key in use and searches the resulting texts for
 * that key. The planners run against a local server whose answers often echo the key, and the
 * failure text goes through the same console formatting the program uses. One suite collects Qt's
 * messages through a handler, another captures both console streams, and two single tests cover a
 * refused certificate and the start-up messages. Several checks also demand that the expected
 * message is there, since an empty output would hold no key either.
 */
#include <functional>
#include <iostream>
#include <sstream>

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

#include "info/description_report.h"
#include "info/dotenv.h"
#include "info/gemini_stream_planner.h"
#include "info/openai_stream_planner.h"
#include "info/service_setup.h"
#include "support/console_capture.h"
#include "support/fake_http_server.h"
#include "support/qt_printers.h"
#include "support/self_signed_identity.h"
#include "support/service_faults.h"
#include "support/streamed_answer.h"
#include "support/test_application.h"

// Every text the program may write after a failure (the failure console
// text, start-up messages, Qt's own warnings) is collected and searched for
// the key.
namespace lumivex::info {
namespace {

using namespace std::chrono_literals;
using testing::CannedResponse;
using testing::FakeHttpServer;

const QString key = testing::kEchoedKey;

// Global because a Qt message handler is a plain function without a context pointer. It therefore
// carries over between tests unless it is cleared.
QStringList qtMessages;

void collectQtMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    qtMessages << message;
}

using testing::ServiceKind;

// One way for a request to fail. The defaults stand for a plain HTTP server and a harmless model
// name, so most entries give just a name and a prepare function.
struct FailureCase {
    const char* name;
    // Queues the server's answers. Null has a meaning of its own: the test then aims at a closed
    // port, while an empty function keeps the server but queues nothing.
    std::function<void(FakeHttpServer&)> prepare;
    FakeHttpServer::Mode mode = FakeHttpServer::Mode::Http;
    QString model = QStringLiteral("model-1");
};

// Carries both "status" and "type" beside the message, so the one body serves as an error of
// either service.
QByteArray echoingError(int code)
{
    return R"({"error":{"code":)" + QByteArray::number(code) + R"(,"message":"Incorrect API key provided: )" +
           key.toUtf8() + R"(","status":"UNAUTHENTICATED","type":"invalid_request_error"}})";
}

// The last entry joins key into its model name while this array is being initialised, so the array
// has to stay below key in the file.
const FailureCase failureCases[] = {
    {"http_401_echoing_the_key",
     [](FakeHttpServer& s) { s.enqueue(CannedResponse::json(401, echoingError(401))); }},
    {"http_400_echoing_the_key",
     [](FakeHttpServer& s) { s.enqueue(CannedResponse::json(400, echoingError(400))); }},
    {"http_429_retried", [](FakeHttpServer& s) { s.enqueue(CannedResponse::json(429, echoingError(429))); }},
    {"http_500_retried", [](FakeHttpServer& s) { s.enqueue(CannedResponse::json(500, echoingError(500))); }},
    {"body_not_json_with_key",
     [](FakeHttpServer& s) { s.enqueue(CannedResponse::json(200, "key=" + key.toUtf8())); }},
    {"error_body_not_json_with_key",
     [](FakeHttpServer& s) { s.enqueue(CannedResponse::json(404, "no " + key.toUtf8())); }},
    {"json_without_text",
     [](FakeHttpServer& s) { s.enqueue(CannedResponse::json(200, R"({"choices":[],"candidates":[]})")); }},
    {"never_answers", [](FakeHttpServer& s) { s.enqueue(CannedResponse::silence()); }},
    {"stalled_handshake", [](FakeHttpServer&) {}, FakeHttpServer::Mode::Mute},
    {"refused_connection", nullptr},
    {"stream_error_event_echoing_the_key",
     [](FakeHttpServer& s) {
         // The blank line made by the two line feeds ends the event. Without it a reader of the
         // stream would still be waiting for the rest.
         s.enqueue(CannedResponse::stream(
             "text/event-stream", {R"(data: {"error":{"message":"bad key )" + key.toUtf8() + "\"}}\n\n"}));
     }},
    {"stream_cut_after_text",
     [](FakeHttpServer& s) {
         // One event holds the text in both services' shapes, "choices" and "candidates", and each
         // planner picks out its own.
         CannedResponse stream = CannedResponse::stream(
             "text/event-stream", {R"(data: {"choices":[{"delta":{"content":"Orion"}}],)"
                                   R"("candidates":[{"content":{"parts":[{"text":"Orion"}]}}]})"
                                   "\n\n"});
         // Text has already arrived when the connection is reset, so this must still end as a
         // failure and not as a short answer.
         s.enqueue(std::move(stream).endingWith(CannedResponse::Ending::ResetMidBody));
     }},
    {"model_name_holding_the_key", [](FakeHttpServer&) {}, FakeHttpServer::Mode::Http,
     QStringLiteral("m?key=") + key},
};

class KeySecrecyTest : public testing::WithQtApplication,
                       public ::testing::WithParamInterface<std::tuple<ServiceKind, FailureCase>> {
protected:
    // Empties the list before the handler goes in, so the messages searched later come from this
    // test alone.
    void SetUp() override
    {
        qtMessages.clear();
        previousHandler = qInstallMessageHandler(collectQtMessage);
    }
    // Puts the earlier handler back, otherwise the messages of later tests would vanish into the
    // list.
    void TearDown() override { qInstallMessageHandler(previousHandler); }

    QtMessageHandler previousHandler = nullptr;
};

TEST_P(KeySecrecyTest, KeyNeverAppearsInAnyOutput)
{
    const auto& [service, failure] = GetParam();
    HttpOptions http;
    http.deadlines.connect = 200ms;
    // Bounds the server that never answers, as the 200 ms above bounds the stalled handshake.
    // Without short limits these cases would slow down the whole suite.
    http.deadlines.idle = 1'500ms;
    http.deadlines.firstBackoff = 10ms;

    FakeHttpServer server(failure.mode);
    if (failure.prepare)
        failure.prepare(server);
    // The stalled case needs https, because the client must be waiting for a handshake that never
    // completes.
    const QString scheme =
        failure.mode == FakeHttpServer::Mode::Mute ? QStringLiteral("https") : QStringLiteral("http");
    // For a null prepare the running server is bypassed and the planner gets a port on which
    // nobody listens.
    const quint16 port = failure.prepare ? server.port() : testing::closedPort();
    const QString base = QStringLiteral("%1://127.0.0.1:%2").arg(scheme).arg(port);

    std::unique_ptr<StreamPlanner> planner;
    if (service == ServiceKind::OpenAi)
        planner = std::make_unique<OpenAiStreamPlanner>(
            OpenAiStreamPlanner::Connection{key, base + QStringLiteral("/v1"), http});
    else
        planner = std::make_unique<GeminiStreamPlanner>(GeminiStreamPlanner::Connection{key, base, http});

    const testing::StreamedAnswer answer = testing::askStreaming(
        planner->streamPlan(failure.model, QStringLiteral("オリオン座についてを含め300文字くらいで教えて")));
    // However many attempts or pieces of text came before, the stream must end exactly once.
    ASSERT_EQ(answer.endings, 1);
    ASSERT_TRUE(answer.failure.has_value());
    EXPECT_FALSE(answer.failure->isEmpty());
    const QString console = descriptionFailureConsoleText(*answer.failure);
    EXPECT_FALSE(console.contains(key)) << console.toStdString();
    // The case name is more than a label here: those with "echoing" in it must also show the mask,
    // which proves that the service's message was reported and not just dropped. Renaming such a
    // case would silently switch this check off.
    if (QByteArray(failure.name).contains("echoing")) {
        EXPECT_TRUE(answer.failure->contains(u"***")) << answer.failure->toStdString();
    }
    for (const QString& message : qtMessages) {
        EXPECT_FALSE(message.contains(key)) << message.toStdString();
    }
    // A key in the URL would end up in logs along the way. With a refused connection the list is
    // empty and nothing is checked here.
    for (const testing::RecordedRequest& request : server.requests()) {
        EXPECT_FALSE(request.target.contains(key.toUtf8())) << request.target.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Failures, KeySecrecyTest,
                         ::testing::Combine(::testing::Values(ServiceKind::OpenAi, ServiceKind::Gemini),
                                            ::testing::ValuesIn(failureCases)),
                         [](const auto& info) {
                             return testing::caseNameOf(std::get<0>(info.param)) + '_' +
                                    std::get<1>(info.param).name;
                         });

// The faulty answers, with the console as the program leaves it: whatever
// the client, Qt or the failure report write, on either stream.
class KeySecrecyFaultTest
    : public testing::WithQtApplication,
      public ::testing::WithParamInterface<std::tuple<ServiceKind, testing::ServiceFault>> {};

TEST_P(KeySecrecyFaultTest, KeyNeverReachesTheConsole)
{
    const auto& [service, fault] = GetParam();
    FakeHttpServer server;
    server.enqueue(fault.answer(service));
    // The planner is not kept, so the plan has to be able to run without it.
    const StreamPlan plan =
        testing::plannerFor(service, server)->streamPlan(QStringLiteral("model-1"), QStringLiteral("prompt"));

    // No expectation may stand between here and finish(), because GoogleTest reports to the
    // console as well and its output would be captured with the rest.
    testing::ConsoleCapture capture;
    const testing::StreamedAnswer answer = testing::askStreaming(plan);
    const QString failure = answer.failure.value_or(QString());
    // Flushed so that nothing is left in the stream's buffer when the capture ends.
    std::cout << descriptionFailureConsoleText(failure).toStdString() << std::flush;
    const testing::CapturedConsole console = capture.finish();

    EXPECT_TRUE(answer.failure.has_value());
    EXPECT_FALSE(QString::fromStdString(console.out).contains(key)) << console.out;
    EXPECT_FALSE(QString::fromStdString(console.err).contains(key)) << console.err;
    // Shows that the capture worked and the failure was really printed, without which the two
    // searches above would prove nothing. An empty failure would match anywhere, but the first
    // expectation already rules it out.
    EXPECT_NE(console.out.find(failure.toStdString()), std::string::npos) << console.out;
}

INSTANTIATE_TEST_SUITE_P(Faults, KeySecrecyFaultTest,
                         ::testing::Combine(::testing::Values(ServiceKind::OpenAi, ServiceKind::Gemini),
                                            ::testing::ValuesIn(testing::serviceFaults())),
                         [](const auto& info) {
                             return testing::caseNameOf(std::get<0>(info.param)) + '_' +
                                    std::get<1>(info.param).name;
                         });

TEST(KeySecrecyTlsTest, UntrustedCertificateFailureHoldsNoKey)
{
    // A plain TEST has no fixture to create the Qt application, which the network calls need.
    testing::ensureApplication();
    QTemporaryDir directory;
    const std::optional<testing::TlsIdentity> identity = testing::makeSelfSignedIdentity(directory.path());
    if (!identity)
        GTEST_SKIP() << "the openssl command-line tool is needed to make a test certificate";
    FakeHttpServer server(FakeHttpServer::Mode::Https, identity);
    // The empty options name no extra CA certificate, so the self-signed server is refused by both
    // planners.
    const GeminiStreamPlanner gemini(GeminiStreamPlanner::Connection{key, server.baseUrl(), {}});
    const OpenAiStreamPlanner openAi(OpenAiStreamPlanner::Connection{key, server.baseUrl(), {}});
    // The list's type is spelled out because the two pointers have different types and no common
    // one could be deduced.
    for (const StreamPlanner* planner : std::initializer_list<const StreamPlanner*>{&gemini, &openAi}) {
        const testing::StreamedAnswer answer =
            testing::askStreaming(planner->streamPlan(QStringLiteral("m"), QStringLiteral("p")));
        ASSERT_TRUE(answer.failure.has_value());
        EXPECT_TRUE(answer.failure->contains(u"TLS エラー")) << answer.failure->toStdString();
        EXPECT_FALSE(descriptionFailureConsoleText(*answer.failure).contains(key));
    }
}

TEST(KeySecrecyStartUpTest, StartUpMessagesHoldNoKey)
{
    std::ostringstream console;
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral(".env"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Neither line has the KEY=VALUE form: the first is the bare key, the second lacks the equals
    // sign and leaves its quote open. The warning may name the line numbers 1 and 2 but not quote
    // the lines.
    file.write(key.toUtf8() + "\nLUMIVEX_SECRECY_KEY 'unterminated " + key.toUtf8() + "\n");
    // Closing writes out the buffered text, which the loader would otherwise not find in the file.
    file.close();
    loadDotenvFile(path, processEnvironment(), console);

    // Keeps "set but empty" apart from "not set": google_api_key exists without a value, api_key
    // holds the key and other names are missing.
    const auto env = [](const QString& name) -> std::optional<QString> {
        if (name == u"google_api_key")
            return QString();
        if (name == u"api_key")
            return key;
        return std::nullopt;
    };
    planDescriptionService(QStringLiteral("google"), env, console);
    planDescriptionService(QStringLiteral("openai"), env, console);

    EXPECT_FALSE(QString::fromStdString(console.str()).contains(key)) << console.str();
    // Confirms that the warning was written at all, so the search above had something to look
    // through.
    EXPECT_NE(console.str().find("KEY=VALUE の形でない行を無視しました: 1, 2 行目"), std::string::npos)
        << console.str();
}

}  // namespace
}  // namespace lumivex::info
