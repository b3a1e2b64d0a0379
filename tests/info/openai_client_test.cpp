/*
 * Checks the request the OpenAI client sends and how it turns the reply into a text or a failure
 * message. The fixture owns a local server: a test queues the reply first, then ask() builds a
 * client for that server and waits for its result, and finally the recorded request or the result
 * is compared. Two parameterised suites share the fixture, one for error statuses and one for
 * replies with status 200 that hold no usable text.
 */
#include "info/openai_client.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "support/case_name.h"
#include "support/fake_http_server.h"
#include "support/qt_printers.h"
#include "support/test_application.h"

namespace lumivex::info {
namespace {

using testing::CannedResponse;
using testing::FakeHttpServer;

const QString key = QStringLiteral("sk-test-0123456789");

// contentJson is placed as raw JSON, so a string needs its own quotes and null can be passed to
// stand for missing content.
QByteArray chatAnswer(const QByteArray& contentJson)
{
    return R"({"id":"chatcmpl-1","object":"chat.completion","choices":[{"index":0,)"
           R"("message":{"role":"assistant","content":)" +
           contentJson + R"(},"finish_reason":"stop"}]})";
}

// message and type get their quotes here, but code must come as finished JSON, either null or a
// string with quotes. Nothing is escaped, so a quote or backslash in message would break the body.
QByteArray openAiError(const QByteArray& message, const QByteArray& type, const QByteArray& code)
{
    return R"({"error":{"message":")" + message + R"(","type":")" + type + R"(","param":null,"code":)" +
           code + "}}";
}

class OpenAiClientTest : public testing::WithQtApplication {
protected:
    // Builds a new client on every call, so the reply must already be queued. The 10 ms backoff
    // keeps error statuses that are retried from slowing the tests.
    DescriptionResult ask(
        const QString& model = QStringLiteral("gpt-4o-mini"),
        const QString& prompt = QStringLiteral("オリオン座について神話を含め300文字くらいで教えて"))
    {
        OpenAiClient::Connection connection;
        connection.apiKey = key;
        connection.baseUrl = server.baseUrl() + QStringLiteral("/v1");
        connection.http.deadlines.firstBackoff = std::chrono::milliseconds(10);
        connection.http.deadlines.total = std::chrono::milliseconds(5'000);
        OpenAiClient client(connection);
        return client.describe(model, prompt);
    }

    // A member, so a test can queue replies before ask() and read the requests afterwards. Each
    // test gets a fresh one.
    FakeHttpServer server;
};

TEST_F(OpenAiClientTest, SendsOneUserMessageToChatCompletions)
{
    server.enqueue(CannedResponse::json(200, chatAnswer(R"("答え")")));
    ask(QStringLiteral("gpt-4o-mini"), QStringLiteral("オリオン座についてを含め300文字くらいで教えて"));

    ASSERT_EQ(server.requests().size(), 1u);
    const testing::RecordedRequest& request = server.requests().front();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/v1/chat/completions");
    EXPECT_EQ(request.version, "HTTP/1.1");
    EXPECT_EQ(request.header("Authorization"), "Bearer " + key.toUtf8());
    EXPECT_EQ(request.header("Content-Type"), "application/json");
    // The port belongs in the header because it is not the default one for HTTP.
    EXPECT_EQ(request.header("Host"), QStringLiteral("127.0.0.1:%1").arg(server.port()).toUtf8());
    const QJsonObject expected{
        {QStringLiteral("model"), QStringLiteral("gpt-4o-mini")},
        {QStringLiteral("messages"),
         QJsonArray{QJsonObject{
             {QStringLiteral("role"), QStringLiteral("user")},
             {QStringLiteral("content"), QStringLiteral("オリオン座についてを含め300文字くらいで教えて")}}}}};
    // Compared as parsed JSON, so spacing and the order of fields do not matter, but an extra or
    // missing field fails the test.
    EXPECT_EQ(QJsonDocument::fromJson(request.body), QJsonDocument(expected)) << request.body.toStdString();
}

TEST_F(OpenAiClientTest, EmptyModelIsSentAsEmptyName)
{
    server.enqueue(CannedResponse::json(200, chatAnswer(R"("x")")));
    ask(QString());
    ASSERT_EQ(server.requests().size(), 1u);
    // A null QString becomes an empty JSON string here. A request without the field would give an
    // undefined value, which is not equal to it.
    EXPECT_EQ(QJsonDocument::fromJson(server.requests().front().body)["model"], QString());
}

TEST_F(OpenAiClientTest, ReplyIsTheFirstChoicesContentAsReceived)
{
    // In the raw literal \n stays a JSON escape, which the client has to decode. The line feed at
    // the end must survive, so the reply may not be trimmed.
    server.enqueue(CannedResponse::json(200, chatAnswer(R"("一行目\n二行目\n")")));
    const DescriptionResult result = ask();
    ASSERT_TRUE(result.ok()) << result.failure.toStdString();
    EXPECT_EQ(*result.text, "一行目\n二行目\n");
}

TEST_F(OpenAiClientTest, BaseUrlFromEnvironmentMayEndInSlash)
{
    server.enqueue(CannedResponse::json(200, chatAnswer(R"("ok")")));
    const QString base = server.baseUrl() + QStringLiteral("/proxy/v1/");
    // The environment is passed in as a function, so the test sets one variable without touching
    // the process. The base ends in a slash, and the expected path shows that joining must not
    // produce "/v1//chat".
    OpenAiClient client(OpenAiClient::connectionFrom(key, [&](const QString& name) -> std::optional<QString> {
        return name == u"OPENAI_BASE_URL" ? std::optional<QString>(base) : std::nullopt;
    }));
    EXPECT_TRUE(client.describe(QStringLiteral("m"), QStringLiteral("p")).ok());
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests().front().target, "/proxy/v1/chat/completions");
}

struct ErrorCase {
    int status;
    QByteArray body;
    const char* failure;
};

class OpenAiErrorTest : public OpenAiClientTest, public ::testing::WithParamInterface<ErrorCase> {};

// One reply is queued for each case, and a status that is retried gets the same one again. The
// whole failure text is compared, service name and status included.
TEST_P(OpenAiErrorTest, DescribesTheServicesErrorJson)
{
    server.enqueue(CannedResponse::json(GetParam().status, GetParam().body));
    const DescriptionResult result = ask();
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.failure, GetParam().failure);
}

// The text names the code when there is one and falls back to the type when it is null: the 401
// shows invalid_api_key, the 400 shows invalid_request_error. A body that is not JSON, as with the
// 502, gives a fixed note instead of the HTML. Test names come from the status, so no status may
// appear twice.
INSTANTIATE_TEST_SUITE_P(
    Statuses, OpenAiErrorTest,
    ::testing::Values(
        ErrorCase{400, openAiError("Invalid model name", "invalid_request_error", "null"),
                  "OpenAI: HTTP 400 invalid_request_error: Invalid model name"},
        ErrorCase{401,
                  openAiError("Incorrect API key provided: sk-tes**6789.", "invalid_request_error",
                              R"("invalid_api_key")"),
                  "OpenAI: HTTP 401 invalid_api_key: Incorrect API key provided: sk-tes**6789."},
        ErrorCase{
            404,
            openAiError("The model `gpt-9` does not exist", "invalid_request_error", R"("model_not_found")"),
            "OpenAI: HTTP 404 model_not_found: The model `gpt-9` does not exist"},
        ErrorCase{429, openAiError("Rate limit reached", "requests", R"("rate_limit_exceeded")"),
                  "OpenAI: HTTP 429 rate_limit_exceeded: Rate limit reached"},
        ErrorCase{500, openAiError("The server had an error", "server_error", "null"),
                  "OpenAI: HTTP 500 server_error: The server had an error"},
        ErrorCase{502, "<html>Bad gateway</html>", "OpenAI: HTTP 502 (エラーメッセージなし)"}),
    [](const auto& info) { return "Http" + std::to_string(info.param.status); });

struct ShapeCase {
    const char* name;
    QByteArray body;
    const char* failure;
};

class OpenAiShapeTest : public OpenAiClientTest, public ::testing::WithParamInterface<ShapeCase> {};

// Status 200 alone is no success: a reply without usable text must give a failure that says which
// part is missing.
TEST_P(OpenAiShapeTest, AnswerWithoutTextIsAFailure)
{
    server.enqueue(CannedResponse::json(200, GetParam().body));
    const DescriptionResult result = ask();
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.failure, GetParam().failure);
}

// An empty list of choices and a missing one read the same, and so do null content and a missing
// message. When the service gives a refusal, its words are added in brackets to the same message.
INSTANTIATE_TEST_SUITE_P(
    Shapes, OpenAiShapeTest,
    ::testing::Values(
        ShapeCase{"not_json", "Service temporarily unavailable",
                  "OpenAI: 応答が正しい JSON ではありません (HTTP 200: 1 バイト目で illegal value)"},
        ShapeCase{"json_array", "[1,2]", "OpenAI: 応答が JSON オブジェクトではありません (HTTP 200)"},
        ShapeCase{"empty_choices", R"({"choices":[]})", "OpenAI: 応答に選択肢 (choices) がありません"},
        ShapeCase{"no_choices", R"({"id":"x"})", "OpenAI: 応答に選択肢 (choices) がありません"},
        ShapeCase{"null_content", chatAnswer("null"),
                  "OpenAI: 最初の選択肢にメッセージの内容 (content) がありません"},
        ShapeCase{"no_message", R"({"choices":[{"index":0}]})",
                  "OpenAI: 最初の選択肢にメッセージの内容 (content) がありません"},
        ShapeCase{"refusal",
                  R"({"choices":[{"message":{"role":"assistant","content":null,"refusal":"No."}}]})",
                  "OpenAI: 最初の選択肢にメッセージの内容 (content) がありません (拒否: No.)"}),
    testing::CaseName());

TEST_F(OpenAiClientTest, WithoutKeyNothingIsSent)
{
    // apiKey is left unset while the address is that of a running server, so a request sent in
    // spite of the missing key would be recorded and fail the last check.
    OpenAiClient::Connection connection;
    connection.baseUrl = server.baseUrl();
    OpenAiClient client(connection);
    const DescriptionResult result = client.describe(QStringLiteral("m"), QStringLiteral("p"));
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.failure, "OpenAI: APIキーがありません (OPENAI_API_KEY か api_key を設定してください)");
    EXPECT_TRUE(server.requests().empty());
}

}  // namespace
}  // namespace lumivex::info
