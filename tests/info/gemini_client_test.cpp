#include "info/gemini_client.h"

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

const QString key = QStringLiteral("AIza-test-0123456789");

QByteArray geminiAnswer(const QByteArray& partsJson)
{
    return R"({"candidates":[{"content":{"role":"model","parts":)" + partsJson +
           R"(},"finishReason":"STOP","index":0}],"modelVersion":"gemini-2.5-flash"})";
}

QByteArray geminiError(int code, const QByteArray& message, const QByteArray& status)
{
    return R"({"error":{"code":)" + QByteArray::number(code) + R"(,"message":")" + message +
           R"(","status":")" + status + R"("}})";
}

class GeminiClientTest : public testing::WithQtApplication {
protected:
    DescriptionResult ask(
        const QString& model = QStringLiteral("gemini-2.5-flash"),
        const QString& prompt = QStringLiteral("オリオン座について神話を含め300文字くらいで教えて"))
    {
        GeminiClient::Connection connection;
        connection.apiKey = key;
        connection.baseUrl = server.baseUrl();
        connection.http.deadlines.firstBackoff = std::chrono::milliseconds(10);
        connection.http.deadlines.total = std::chrono::milliseconds(5'000);
        GeminiClient client(connection);
        return client.describe(model, prompt);
    }

    FakeHttpServer server;
};

TEST_F(GeminiClientTest, SendsOneUserTurnToGenerateContent)
{
    server.enqueue(CannedResponse::json(200, geminiAnswer(R"([{"text":"答え"}])")));
    ask(QStringLiteral("gemini-2.5-flash"), QStringLiteral("オリオン座についてを含め300文字くらいで教えて"));

    ASSERT_EQ(server.requests().size(), 1u);
    const testing::RecordedRequest& request = server.requests().front();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/v1beta/models/gemini-2.5-flash:generateContent");
    EXPECT_EQ(request.header("x-goog-api-key"), key.toUtf8());
    EXPECT_EQ(request.header("Content-Type"), "application/json");
    EXPECT_FALSE(request.hasHeader("Authorization"));
    const QJsonObject expected{
        {QStringLiteral("contents"),
         QJsonArray{QJsonObject{
             {QStringLiteral("role"), QStringLiteral("user")},
             {QStringLiteral("parts"),
              QJsonArray{QJsonObject{{QStringLiteral("text"),
                                      QStringLiteral("オリオン座についてを含め300文字くらいで教えて")}}}}}}}};
    EXPECT_EQ(QJsonDocument::fromJson(request.body), QJsonDocument(expected)) << request.body.toStdString();
}

struct PathCase {
    const char* model;
    const char* target;
};

class GeminiPathTest : public GeminiClientTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(GeminiPathTest, ModelGoesIntoThePathPercentEncoded)
{
    server.enqueue(CannedResponse::json(200, geminiAnswer(R"([{"text":"x"}])")));
    EXPECT_TRUE(ask(QString::fromUtf8(GetParam().model)).ok());
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests().front().target, GetParam().target);
}

INSTANTIATE_TEST_SUITE_P(
    Models, GeminiPathTest,
    ::testing::Values(PathCase{"gemini-2.5-flash", "/v1beta/models/gemini-2.5-flash:generateContent"},
                      PathCase{"models/gemini-2.5-flash", "/v1beta/models/gemini-2.5-flash:generateContent"},
                      PathCase{"", "/v1beta/models/:generateContent"},
                      PathCase{"my model/é:x", "/v1beta/models/my%20model%2F%C3%A9%3Ax:generateContent"},
                      PathCase{"a%2e", "/v1beta/models/a%252e:generateContent"}));

class GeminiRefusedModelTest : public GeminiClientTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(GeminiRefusedModelTest, NameThatCouldLeaveThePathIsRefused)
{
    const QString model = QString::fromUtf8(GetParam());
    const DescriptionResult result = ask(model);
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.failure.startsWith(QStringLiteral("Gemini: モデル名 \"") + model +
                                          QStringLiteral("\" は使えません")))
        << result.failure.toStdString();
    EXPECT_EQ(server.connectionCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Models, GeminiRefusedModelTest,
                         ::testing::Values("..", "models/../tunedModels/x", "m?key=x", "m#frag",
                                           "m&alt=sse"));

TEST_F(GeminiClientTest, ReplyJoinsTheTextPartsWithoutThoughts)
{
    server.enqueue(CannedResponse::json(
        200, geminiAnswer(R"([{"text":"考え中","thought":true},{"text":"一行目\n"},)"
                          R"({"inlineData":{"mimeType":"image/png","data":""}},{"text":"二行目"}])")));
    const DescriptionResult result = ask();
    ASSERT_TRUE(result.ok()) << result.failure.toStdString();
    EXPECT_EQ(*result.text, "一行目\n二行目");
}

struct ErrorCase {
    int status;
    QByteArray body;
    const char* failure;
};

class GeminiErrorTest : public GeminiClientTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(GeminiErrorTest, DescribesTheServicesErrorJson)
{
    server.enqueue(CannedResponse::json(GetParam().status, GetParam().body));
    const DescriptionResult result = ask();
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.failure, GetParam().failure);
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, GeminiErrorTest,
    ::testing::Values(
        ErrorCase{400,
                  geminiError(400, "API key not valid. Please pass a valid API key.", "INVALID_ARGUMENT"),
                  "Gemini: HTTP 400 INVALID_ARGUMENT: API key not valid. Please pass a valid API key."},
        ErrorCase{401, geminiError(401, "Request had invalid authentication credentials.", "UNAUTHENTICATED"),
                  "Gemini: HTTP 401 UNAUTHENTICATED: Request had invalid authentication credentials."},
        ErrorCase{404, geminiError(404, "models/gemini-9 is not found for API version v1beta", "NOT_FOUND"),
                  "Gemini: HTTP 404 NOT_FOUND: models/gemini-9 is not found for API version v1beta"},
        ErrorCase{429, geminiError(429, "Resource has been exhausted", "RESOURCE_EXHAUSTED"),
                  "Gemini: HTTP 429 RESOURCE_EXHAUSTED: Resource has been exhausted"},
        ErrorCase{500, geminiError(500, "An internal error has occurred.", "INTERNAL"),
                  "Gemini: HTTP 500 INTERNAL: An internal error has occurred."},
        ErrorCase{503, "", "Gemini: HTTP 503 (エラーメッセージなし)"}),
    [](const auto& info) { return "Http" + std::to_string(info.param.status); });

struct ShapeCase {
    const char* name;
    QByteArray body;
    const char* failure;
};

class GeminiShapeTest : public GeminiClientTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(GeminiShapeTest, AnswerWithoutTextIsAFailure)
{
    server.enqueue(CannedResponse::json(200, GetParam().body));
    const DescriptionResult result = ask();
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.failure, GetParam().failure);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, GeminiShapeTest,
    ::testing::Values(
        ShapeCase{"not_json", "<html>oops</html>",
                  "Gemini: 応答が正しい JSON ではありません (HTTP 200: 1 バイト目で illegal value)"},
        ShapeCase{"no_candidates", R"({"usageMetadata":{}})", "Gemini: 応答に候補 (candidates) がありません"},
        ShapeCase{"blocked_prompt", R"({"promptFeedback":{"blockReason":"SAFETY"}})",
                  "Gemini: 応答に候補 (candidates) がありません (ブロック理由: SAFETY)"},
        ShapeCase{"only_thought_parts", geminiAnswer(R"([{"text":"考え中","thought":true}])"),
                  "Gemini: 応答にテキストがありません (終了理由: STOP)"},
        ShapeCase{"no_parts", geminiAnswer("[]"), "Gemini: 応答にテキストがありません (終了理由: STOP)"},
        ShapeCase{"no_content", R"({"candidates":[{"finishReason":"MAX_TOKENS"}]})",
                  "Gemini: 応答にテキストがありません (終了理由: MAX_TOKENS)"}),
    testing::CaseName());

TEST_F(GeminiClientTest, WithoutKeyNothingIsSent)
{
    GeminiClient::Connection connection;
    connection.baseUrl = server.baseUrl();
    GeminiClient client(connection);
    const DescriptionResult result = client.describe(QStringLiteral("m"), QStringLiteral("p"));
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.failure,
              "Gemini: APIキーがありません (GEMINI_API_KEY、GOOGLE_API_KEY、google_api_key "
              "のどれかを設定してください)");
    EXPECT_EQ(server.connectionCount(), 0);
}

}  // namespace
}  // namespace lumivex::info
