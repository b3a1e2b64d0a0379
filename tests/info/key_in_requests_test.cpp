#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "info/description_client.h"
#include "info/gemini_client.h"
#include "info/openai_client.h"
#include "support/case_name.h"
#include "support/fake_http_server.h"
#include "support/qt_printers.h"
#include "support/service_faults.h"
#include "support/test_application.h"

// What the key in a request may be, and that it never comes back in a text
// the program shows.
namespace lumivex::info {
namespace {

using testing::CannedResponse;
using testing::FakeHttpServer;
using testing::ServiceKind;

std::unique_ptr<DescriptionClient> clientWithKey(ServiceKind service, const QString& key,
                                                 const FakeHttpServer& server)
{
    if (service == ServiceKind::OpenAi)
        return std::make_unique<OpenAiClient>(OpenAiClient::Connection{
            key, server.baseUrl() + QStringLiteral("/v1"), testing::quickHttpOptions()});
    return std::make_unique<GeminiClient>(
        GeminiClient::Connection{key, server.baseUrl(), testing::quickHttpOptions()});
}

QByteArray keyHeader(ServiceKind service, const testing::RecordedRequest& request)
{
    return service == ServiceKind::OpenAi ? request.header("Authorization")
                                          : request.header("x-goog-api-key");
}

QByteArray answerWithText(ServiceKind service, const QByteArray& textJson)
{
    if (service == ServiceKind::OpenAi)
        return R"({"choices":[{"message":{"content":)" + textJson + "}}]}";
    return R"({"candidates":[{"content":{"parts":[{"text":)" + textJson + "}]}}]}";
}

struct BadKeyCase {
    const char* name;
    QString key;
};

void PrintTo(const BadKeyCase& c, std::ostream* out)
{
    *out << c.name;
}

class BadKeyTest : public testing::WithQtApplication,
                   public ::testing::WithParamInterface<std::tuple<ServiceKind, BadKeyCase>> {};

// A key with a line break would add headers of its own to the request.
TEST_P(BadKeyTest, NothingIsSentAndTheFailureSaysWhy)
{
    const auto& [service, bad] = GetParam();
    FakeHttpServer server;
    server.enqueue(CannedResponse::json(200, answerWithText(service, R"("x")")));
    const DescriptionResult result = clientWithKey(service, bad.key, server)
                                         ->describe(QStringLiteral("model-1"), QStringLiteral("prompt"));
    ASSERT_FALSE(result.ok());
    EXPECT_TRUE(result.failure.contains(u"APIキーに空白または制御文字")) << result.failure.toStdString();
    EXPECT_EQ(server.connectionCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, BadKeyTest,
    ::testing::Combine(::testing::Values(ServiceKind::OpenAi, ServiceKind::Gemini),
                       ::testing::Values(BadKeyCase{"crlf_then_a_header",
                                                    QStringLiteral("sk-abc\r\nX-Injected: yes")},
                                         BadKeyCase{"lone_lf", QStringLiteral("sk-abc\nX-Injected: yes")},
                                         BadKeyCase{"space_inside", QStringLiteral("sk-abc def")})),
    [](const auto& info) {
        return std::string(std::get<0>(info.param) == ServiceKind::OpenAi ? "OpenAi_" : "Gemini_") +
               std::get<1>(info.param).name;
    });

class KeyEchoTest : public testing::WithQtApplication, public ::testing::WithParamInterface<ServiceKind> {};

// A key pasted with white space around it is sent trimmed, and an answer
// that echoes the request (key included) shows none of it.
TEST_P(KeyEchoTest, KeyIsSentTrimmedAndMaskedInTheAnswer)
{
    const ServiceKind service = GetParam();
    const QString key = testing::kEchoedKey;
    FakeHttpServer server;
    server.enqueue(CannedResponse::json(
        200, answerWithText(service,
                            "\"You sent: Bearer " + key.toUtf8() + " and " + key.left(12).toUtf8() + "\"")));
    const DescriptionResult result = clientWithKey(service, u' ' + key + QStringLiteral(" \n"), server)
                                         ->describe(QStringLiteral("model-1"), QStringLiteral("prompt"));
    ASSERT_TRUE(result.ok()) << result.failure.toStdString();
    EXPECT_EQ(*result.text, QStringLiteral("You sent: Bearer *** and ***"));
    ASSERT_EQ(server.requests().size(), 1u);
    const QByteArray sent = keyHeader(service, server.requests().front());
    EXPECT_EQ(sent, service == ServiceKind::OpenAi ? "Bearer " + key.toUtf8() : key.toUtf8());
}

INSTANTIATE_TEST_SUITE_P(Services, KeyEchoTest, ::testing::Values(ServiceKind::OpenAi, ServiceKind::Gemini),
                         [](const auto& info) {
                             return std::string(info.param == ServiceKind::OpenAi ? "OpenAi" : "Gemini");
                         });

}  // namespace
}  // namespace lumivex::info
