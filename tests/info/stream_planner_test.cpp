/*
 * Runs the OpenAI and Gemini planners against a local fake HTTP server and checks both directions:
 * the request the server recorded, and the text or failure read from its canned answer. A test
 * queues an answer, calls ask(), which builds a planner and runs its plan to the end, and then
 * inspects the returned StreamedAnswer and the server's record. The answer has to be queued before
 * ask(); the tests for a missing key and for refused model names queue none, because no connection
 * may be opened there. Parameterised suites run the same body over both services or over tables of
 * answers, errors and model names.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "info/gemini_stream_planner.h"
#include "info/openai_stream_planner.h"
#include "support/case_name.h"
#include "support/fake_http_server.h"
#include "support/qt_printers.h"
#include "support/service_faults.h"
#include "support/streamed_answer.h"
#include "support/test_application.h"

// Each service's request as it goes out, and how its answers and errors read.
namespace lumivex::info {
namespace {

using testing::CannedResponse;
using testing::FakeHttpServer;
using testing::ServiceKind;

const QString key = QStringLiteral("sk-test-0123456789");
// Non-ASCII on purpose of the comparison: the body checks below pass only if this text comes
// through the UTF-8 JSON request unchanged.
const QString prompt = QStringLiteral("オリオン座について神話を含め300文字くらいで教えて");

// partsJson is pasted in unescaped, so it has to be a complete JSON array. The finish reason is
// fixed to STOP, which is what the expected failures for answers without text quote.
QByteArray geminiAnswer(const QByteArray& partsJson)
{
    return R"({"candidates":[{"content":{"role":"model","parts":)" + partsJson +
           R"(},"finishReason":"STOP","index":0}],"modelVersion":"gemini-2.5-flash"})";
}

// contentJson is a complete JSON value including its quotes, so a caller can pass null as well as
// a string.
QByteArray chatAnswer(const QByteArray& contentJson)
{
    return R"({"id":"chatcmpl-1","object":"chat.completion","choices":[{"index":0,)"
           R"("message":{"role":"assistant","content":)" +
           contentJson + R"(},"finish_reason":"stop"}]})";
}

// The message and status are placed between quotes without escaping, so they may not contain
// quotes or backslashes themselves.
QByteArray geminiError(int code, const QByteArray& message, const QByteArray& status)
{
    return R"({"error":{"code":)" + QByteArray::number(code) + R"(,"message":")" + message +
           R"(","status":")" + status + R"("}})";
}

// Unlike message and type, code is raw JSON: "null" gives "code":null, while a string has to bring
// its own quotes, as in R"("model_not_found")".
QByteArray openAiError(const QByteArray& message, const QByteArray& type, const QByteArray& code)
{
    return R"({"error":{"message":")" + message + R"(","type":")" + type + R"(","param":null,"code":)" +
           code + "}}";
}

// GoogleTest builds a new fixture object for each test, so every test starts with its own server
// and an empty request record.
class PlannerTest : public testing::WithQtApplication {
protected:
    // Passing an empty apiKey stands for a user who has configured none. The planner returned by
    // plannerFor() lives until the full expression ends, so it is still there while askStreaming()
    // runs the plan.
    testing::StreamedAnswer ask(ServiceKind service, const QString& model = QStringLiteral("model-1"),
                                const QString& apiKey = key)
    {
        return testing::askStreaming(testing::plannerFor(service, server, testing::quickHttpOptions(), apiKey)
                                         ->streamPlan(model, prompt));
    }

    FakeHttpServer server;
};

// Each test here runs once per service; where the services differ, the body branches on
// GetParam().
class ServiceRequestTest : public PlannerTest, public ::testing::WithParamInterface<ServiceKind> {};

TEST_P(ServiceRequestTest, SendsOneUserQuestionInTheStreamingForm)
{
    // An empty object holds no text, so ask() cannot succeed, but this test looks at the request
    // alone and ignores the result.
    server.enqueue(CannedResponse::json(200, "{}"));
    ask(GetParam(), QStringLiteral("gpt-4o-mini"));

    // Stops the test if nothing was recorded, since front() on an empty container is undefined. It
    // also catches a request sent twice.
    ASSERT_EQ(server.requests().size(), 1u);
    const testing::RecordedRequest& request = server.requests().front();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.version, "HTTP/1.1");
    // The port belongs in Host because the server does not listen on HTTP's default port.
    EXPECT_EQ(request.header("Host"), QStringLiteral("127.0.0.1:%1").arg(server.port()).toUtf8());
    EXPECT_EQ(request.header("Content-Type"), "application/json");
    EXPECT_EQ(request.header("Accept"), "text/event-stream, application/json");
    const QJsonObject question{{QStringLiteral("role"), QStringLiteral("user")}};
    // OpenAI takes the model and the streaming switch in the body and the key as a bearer token.
    // The other service's key header has to be absent.
    if (GetParam() == ServiceKind::OpenAi) {
        EXPECT_EQ(request.target, "/v1/chat/completions");
        EXPECT_EQ(request.header("Authorization"), "Bearer " + key.toUtf8());
        EXPECT_FALSE(request.hasHeader("x-goog-api-key"));
        const QJsonObject expected{{QStringLiteral("model"), QStringLiteral("gpt-4o-mini")},
                                   {QStringLiteral("messages"),
                                    QJsonArray{QJsonObject{{QStringLiteral("role"), QStringLiteral("user")},
                                                           {QStringLiteral("content"), prompt}}}},
                                   {QStringLiteral("stream"), true}};
        // Comparing parsed documents ignores member order and whitespace, yet an additional or
        // missing member still fails the test.
        EXPECT_EQ(QJsonDocument::fromJson(request.body), QJsonDocument(expected))
            << request.body.toStdString();
    } else {
        // Gemini takes the model and the streaming form from the URL, so the expected body holds
        // nothing but the contents.
        EXPECT_EQ(request.target, "/v1beta/models/gpt-4o-mini:streamGenerateContent?alt=sse");
        EXPECT_EQ(request.header("x-goog-api-key"), key.toUtf8());
        EXPECT_FALSE(request.hasHeader("Authorization"));
        const QJsonObject expected{
            {QStringLiteral("contents"),
             QJsonArray{QJsonObject{
                 {QStringLiteral("role"), QStringLiteral("user")},
                 {QStringLiteral("parts"), QJsonArray{QJsonObject{{QStringLiteral("text"), prompt}}}}}}}};
        EXPECT_EQ(QJsonDocument::fromJson(request.body), QJsonDocument(expected))
            << request.body.toStdString();
    }
}

// The base ends in "/proxy//" and both slashes have to go before the path is appended. OpenAI then
// gets "/proxy/chat/completions" with no version added, while Gemini adds its own "/v1beta".
TEST_P(ServiceRequestTest, BaseUrlFromTheEnvironmentMayEndInSlashes)
{
    const QString base = server.baseUrl() + QStringLiteral("/proxy//");
    // Stands in for the process environment, so the test neither reads nor changes real variables.
    // Both names give the same base; any other name counts as unset.
    const auto env = [&](const QString& name) -> std::optional<QString> {
        if (name == u"OPENAI_BASE_URL" || name == u"GOOGLE_GEMINI_BASE_URL")
            return base;
        return std::nullopt;
    };
    server.enqueue(CannedResponse::json(200, "{}"));
    // The planners are temporaries that are destroyed at the end of this declaration, before the
    // plan is run. A plan therefore has to carry what it needs and may not refer back to its
    // planner.
    const StreamPlan plan = GetParam() == ServiceKind::OpenAi
                                ? OpenAiStreamPlanner(OpenAiStreamPlanner::connectionFrom(key, env))
                                      .streamPlan(QStringLiteral("m"), prompt)
                                : GeminiStreamPlanner(GeminiStreamPlanner::connectionFrom(key, env))
                                      .streamPlan(QStringLiteral("m"), prompt);
    testing::askStreaming(plan);
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests().front().target, GetParam() == ServiceKind::OpenAi
                                                    ? "/proxy/chat/completions"
                                                    : "/proxy/v1beta/models/m:streamGenerateContent?alt=sse");
}

// No answer is queued, because the plan should fail before it connects. Counting connections is
// stricter than counting requests: it also catches a connection opened without sending anything.
TEST_P(ServiceRequestTest, WithoutKeyNothingIsSentAndTheFailureSaysWhereToSetOne)
{
    const testing::StreamedAnswer answer = ask(GetParam(), QStringLiteral("m"), QString());
    EXPECT_EQ(answer.failure,
              GetParam() == ServiceKind::OpenAi
                  ? "OpenAI: APIキーがありません (OPENAI_API_KEY か api_key を設定してください)"
                  : "Gemini: APIキーがありません (GEMINI_API_KEY、GOOGLE_API_KEY、google_api_key "
                    "のどれかを設定してください)");
    EXPECT_EQ(server.connectionCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Services, ServiceRequestTest,
                         ::testing::Values(ServiceKind::OpenAi, ServiceKind::Gemini),
                         [](const auto& info) { return testing::caseNameOf(info.param); });

// The expected text leaves out the service's name because each case runs under both services, and
// the test puts the name in front.
struct ErrorCase {
    // Becomes part of the test's name, so it has to be unique in the table and use only characters
    // GoogleTest accepts there.
    const char* name;
    int status;
    QByteArray body;
    const char* failure;  // after the service's name
};

// GoogleTest finds this by argument-dependent lookup and prints the short name instead of dumping
// the struct's contents.
void PrintTo(const ErrorCase& c, std::ostream* out)
{
    *out << c.name;
}

// The parameter pairs a service with a case, so the 12 cases below give 24 tests.
class ServiceErrorTest : public PlannerTest,
                         public ::testing::WithParamInterface<std::tuple<ServiceKind, ErrorCase>> {};

// Either service's error JSON, whichever answers: compatible servers mix them.
TEST_P(ServiceErrorTest, DescribesTheServicesErrorJson)
{
    const auto& [service, error] = GetParam();
    server.enqueue(CannedResponse::json(error.status, error.body));
    const testing::StreamedAnswer answer = ask(service);
    EXPECT_EQ(answer.failure, testing::serviceName(service) + QStringLiteral(": ") + error.failure);
    // An error status arrives before any text, so it has to read as a plain failure and not as an
    // answer that broke off.
    EXPECT_FALSE(answer.cutOffText.has_value());
}

// The word after the HTTP status comes from the body. Gemini's form supplies its status; OpenAI's
// supplies its code, or its type when the code is null: openai_401 reads invalid_api_key, while
// openai_400, whose code is null, reads invalid_request_error. An empty body or HTML gives
// neither, so the failure keeps the HTTP status and says that there is no message.
const ErrorCase errorCases[] = {
    {"gemini_400", 400,
     geminiError(400, "API key not valid. Please pass a valid API key.", "INVALID_ARGUMENT"),
     "HTTP 400 INVALID_ARGUMENT: API key not valid. Please pass a valid API key."},
    {"gemini_401", 401,
     geminiError(401, "Request had invalid authentication credentials.", "UNAUTHENTICATED"),
     "HTTP 401 UNAUTHENTICATED: Request had invalid authentication credentials."},
    {"gemini_404", 404, geminiError(404, "models/gemini-9 is not found for API version v1beta", "NOT_FOUND"),
     "HTTP 404 NOT_FOUND: models/gemini-9 is not found for API version v1beta"},
    {"gemini_429", 429, geminiError(429, "Resource has been exhausted", "RESOURCE_EXHAUSTED"),
     "HTTP 429 RESOURCE_EXHAUSTED: Resource has been exhausted"},
    {"gemini_500", 500, geminiError(500, "An internal error has occurred.", "INTERNAL"),
     "HTTP 500 INTERNAL: An internal error has occurred."},
    {"gemini_503_without_body", 503, "", "HTTP 503 (エラーメッセージなし)"},
    {"openai_400", 400, openAiError("Invalid model name", "invalid_request_error", "null"),
     "HTTP 400 invalid_request_error: Invalid model name"},
    {"openai_401", 401,
     openAiError("Incorrect API key provided: sk-tes**6789.", "invalid_request_error",
                 R"("invalid_api_key")"),
     "HTTP 401 invalid_api_key: Incorrect API key provided: sk-tes**6789."},
    {"openai_404", 404,
     openAiError("The model `gpt-9` does not exist", "invalid_request_error", R"("model_not_found")"),
     "HTTP 404 model_not_found: The model `gpt-9` does not exist"},
    {"openai_429", 429, openAiError("Rate limit reached", "requests", R"("rate_limit_exceeded")"),
     "HTTP 429 rate_limit_exceeded: Rate limit reached"},
    {"openai_500", 500, openAiError("The server had an error", "server_error", "null"),
     "HTTP 500 server_error: The server had an error"},
    {"openai_502_html", 502, "<html>Bad gateway</html>", "HTTP 502 (エラーメッセージなし)"},
};

INSTANTIATE_TEST_SUITE_P(Statuses, ServiceErrorTest,
                         ::testing::Combine(::testing::Values(ServiceKind::OpenAi, ServiceKind::Gemini),
                                            ::testing::ValuesIn(errorCases)),
                         [](const auto& info) {
                             // The service's name in front keeps the names unique, since each case
                             // occurs once per service.
                             return testing::caseNameOf(std::get<0>(info.param)) + '_' +
                                    std::get<1>(info.param).name;
                         });

// A plain (not streamed) 2xx answer of one service, and what it reads as.
struct PlainAnswerCase {
    const char* name;
    ServiceKind service;
    QByteArray body;
    // An empty optional means the answer has to fail; an optional holding text means it has to
    // succeed with exactly that text.
    std::optional<QString> text;
    QString failure;  // when there is no text
};

void PrintTo(const PlainAnswerCase& c, std::ostream* out)
{
    *out << c.name;
}

// Each case names its own service, because the two answer formats have nothing in common to run
// under both.
class PlainAnswerTest : public PlannerTest, public ::testing::WithParamInterface<PlainAnswerCase> {};

TEST_P(PlainAnswerTest, ReadsTheTextOrSaysWhyThereIsNone)
{
    const PlainAnswerCase& c = GetParam();
    server.enqueue(CannedResponse::json(200, c.body));
    const testing::StreamedAnswer answer = ask(c.service);
    // Compares optionals, so text where none is expected fails just as missing text does.
    EXPECT_EQ(answer.text, c.text);
    // Success cases leave their failure field empty, so it is compared only where a failure is
    // expected.
    if (!c.text) {
        EXPECT_EQ(answer.failure, c.failure);
    }
}

// Gemini's text parts are joined with nothing between them, skipping thoughts and inline data:
// "一行目\n" and "二行目" give two lines because the first part brings its own newline. OpenAI's content
// keeps its trailing newline. Inside the raw strings \n is a JSON escape, while in QStringLiteral
// it is a real newline. The failures tell apart text that is not JSON, JSON of the wrong shape and
// an answer without text, and they add the finish reason, block reason or refusal when the service
// gave one.
const PlainAnswerCase plainAnswerCases[] = {
    {"gemini_text_parts_joined_without_thoughts",
     ServiceKind::Gemini,
     geminiAnswer(R"([{"text":"考え中","thought":true},{"text":"一行目\n"},)"
                  R"({"inlineData":{"mimeType":"image/png","data":""}},{"text":"二行目"}])"),
     QStringLiteral("一行目\n二行目"),
     {}},
    {"gemini_not_json", ServiceKind::Gemini, "<html>oops</html>", std::nullopt,
     QStringLiteral("Gemini: 応答が正しい JSON ではありません (HTTP 200: 1 バイト目で illegal value)")},
    {"gemini_no_candidates", ServiceKind::Gemini, R"({"usageMetadata":{}})", std::nullopt,
     QStringLiteral("Gemini: 応答に候補 (candidates) がありません")},
    {"gemini_blocked_prompt", ServiceKind::Gemini, R"({"promptFeedback":{"blockReason":"SAFETY"}})",
     std::nullopt, QStringLiteral("Gemini: 応答に候補 (candidates) がありません (ブロック理由: SAFETY)")},
    {"gemini_only_thought_parts", ServiceKind::Gemini, geminiAnswer(R"([{"text":"考え中","thought":true}])"),
     std::nullopt, QStringLiteral("Gemini: 応答にテキストがありません (終了理由: STOP)")},
    {"gemini_no_parts", ServiceKind::Gemini, geminiAnswer("[]"), std::nullopt,
     QStringLiteral("Gemini: 応答にテキストがありません (終了理由: STOP)")},
    {"gemini_no_content", ServiceKind::Gemini, R"({"candidates":[{"finishReason":"MAX_TOKENS"}]})",
     std::nullopt, QStringLiteral("Gemini: 応答にテキストがありません (終了理由: MAX_TOKENS)")},
    {"openai_first_choice_as_received",
     ServiceKind::OpenAi,
     chatAnswer(R"("一行目\n二行目\n")"),
     QStringLiteral("一行目\n二行目\n"),
     {}},
    {"openai_not_json", ServiceKind::OpenAi, "Service temporarily unavailable", std::nullopt,
     QStringLiteral("OpenAI: 応答が正しい JSON ではありません (HTTP 200: 1 バイト目で illegal value)")},
    {"openai_json_array", ServiceKind::OpenAi, "[1,2]", std::nullopt,
     QStringLiteral("OpenAI: 応答が JSON オブジェクトではありません (HTTP 200)")},
    {"openai_empty_choices", ServiceKind::OpenAi, R"({"choices":[]})", std::nullopt,
     QStringLiteral("OpenAI: 応答に選択肢 (choices) がありません")},
    {"openai_no_choices", ServiceKind::OpenAi, R"({"id":"x"})", std::nullopt,
     QStringLiteral("OpenAI: 応答に選択肢 (choices) がありません")},
    {"openai_null_content", ServiceKind::OpenAi, chatAnswer("null"), std::nullopt,
     QStringLiteral("OpenAI: 最初の選択肢にメッセージの内容 (content) がありません")},
    {"openai_no_message", ServiceKind::OpenAi, R"({"choices":[{"index":0}]})", std::nullopt,
     QStringLiteral("OpenAI: 最初の選択肢にメッセージの内容 (content) がありません")},
    {"openai_refusal", ServiceKind::OpenAi,
     R"({"choices":[{"message":{"role":"assistant","content":null,"refusal":"No."}}]})", std::nullopt,
     QStringLiteral("OpenAI: 最初の選択肢にメッセージの内容 (content) がありません (拒否: No.)")},
};

INSTANTIATE_TEST_SUITE_P(Answers, PlainAnswerTest, ::testing::ValuesIn(plainAnswerCases),
                         testing::CaseName());

// The empty name has to be present in the body. If the member were missing, the lookup would give
// an undefined value, which does not equal an empty string.
TEST_F(PlannerTest, OpenAiEmptyModelIsSentAsAnEmptyName)
{
    server.enqueue(CannedResponse::json(200, chatAnswer(R"("x")")));
    ask(ServiceKind::OpenAi, QString());
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(QJsonDocument::fromJson(server.requests().front().body)["model"], QString());
}

// Both fields are UTF-8 bytes; target is the complete request target, including the query.
struct PathCase {
    const char* model;
    const char* target;
};

class GeminiPathTest : public PlannerTest, public ::testing::WithParamInterface<PathCase> {};

// The model name is user input placed in a URL path. Characters with a meaning there have to
// arrive encoded, so that the name stays one path segment.
TEST_P(GeminiPathTest, ModelGoesIntoThePathPercentEncoded)
{
    server.enqueue(CannedResponse::json(200, geminiAnswer(R"([{"text":"x"}])")));
    EXPECT_TRUE(ask(ServiceKind::Gemini, QString::fromUtf8(GetParam().model)).ok());
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests().front().target, GetParam().target);
}

// A leading "models/" is dropped so that it does not appear twice. In "my model/é:x" the space
// becomes %20, the slash %2F, é its two UTF-8 bytes %C3%A9, and the colon %3A, which keeps it
// apart from the colon before the method. In "a%2e" the percent sign itself becomes %25; sent as
// it is, the name could be decoded to "a.".
INSTANTIATE_TEST_SUITE_P(
    Models, GeminiPathTest,
    ::testing::Values(
        PathCase{"gemini-2.5-flash", "/v1beta/models/gemini-2.5-flash:streamGenerateContent?alt=sse"},
        PathCase{"models/gemini-2.5-flash", "/v1beta/models/gemini-2.5-flash:streamGenerateContent?alt=sse"},
        PathCase{"", "/v1beta/models/:streamGenerateContent?alt=sse"},
        PathCase{"my model/é:x", "/v1beta/models/my%20model%2F%C3%A9%3Ax:streamGenerateContent?alt=sse"},
        PathCase{"a%2e", "/v1beta/models/a%252e:streamGenerateContent?alt=sse"}));

// These names are refused outright instead of being encoded, so the expected result is a failure
// and an untouched server.
class GeminiRefusedModelTest : public PlannerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(GeminiRefusedModelTest, NameThatCouldLeaveThePathIsRefused)
{
    const QString model = QString::fromUtf8(GetParam());
    const testing::StreamedAnswer answer = ask(ServiceKind::Gemini, model);
    ASSERT_TRUE(answer.failure.has_value());
    // Only the start is compared, which quotes the name as the user gave it. Whatever follows is
    // left open.
    EXPECT_TRUE(answer.failure->startsWith(QStringLiteral("Gemini: モデル名 \"") + model +
                                           QStringLiteral("\" は使えません")))
        << answer.failure->toStdString();
    EXPECT_EQ(server.connectionCount(), 0);
}

// The names contain "..", which can climb out of a path, or the characters that open a query, open
// a fragment or separate query parameters.
INSTANTIATE_TEST_SUITE_P(Models, GeminiRefusedModelTest,
                         ::testing::Values("..", "models/../tunedModels/x", "m?key=x", "m#frag",
                                           "m&alt=sse"));

}  // namespace
}  // namespace lumivex::info
