/*
 * Sends keys of different shapes through the streaming planners of both services and compares what
 * reached a local server with what came back as text. A small set of helpers hides how the
 * services differ in key header and answer JSON, so one test body serves both. Keys with white
 * space or control characters inside must fail before a connection is opened, while white space
 * around a key is trimmed off and the call goes ahead.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "support/fake_http_server.h"
#include "support/qt_printers.h"
#include "support/service_faults.h"
#include "support/streamed_answer.h"
#include "support/test_application.h"

// What the key in a request may be, and that it never comes back in a text
// the program shows.
namespace lumivex::info {
namespace {

using testing::CannedResponse;
using testing::FakeHttpServer;
using testing::ServiceKind;

// Planner and plan are created within one expression, so the temporaries stay alive until
// askStreaming() has its answer.
testing::StreamedAnswer askWithKey(ServiceKind service, const QString& key, const FakeHttpServer& server)
{
    return testing::askStreaming(testing::plannerFor(service, server, testing::quickHttpOptions(), key)
                                     ->streamPlan(QStringLiteral("model-1"), QStringLiteral("prompt")));
}

QByteArray keyHeader(ServiceKind service, const testing::RecordedRequest& request)
{
    return service == ServiceKind::OpenAi ? request.header("Authorization")
                                          : request.header("x-goog-api-key");
}

// textJson goes in as it is and must already be JSON, quotes included: "x" with its quotes gives
// {"choices":[{"message":{"content":"x"}}]} for OpenAI.
QByteArray answerWithText(ServiceKind service, const QByteArray& textJson)
{
    if (service == ServiceKind::OpenAi)
        return R"({"choices":[{"message":{"content":)" + textJson + "}}]}";
    return R"({"candidates":[{"content":{"parts":[{"text":)" + textJson + "}]}}]}";
}

struct BadKeyCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    QString key;
};

// GoogleTest finds this by its name and prints the case with it, which keeps raw line breaks from
// the key out of the test output.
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
    // A good answer is waiting, so a key that slipped through would end in success and fail the
    // assertion on the failure.
    server.enqueue(CannedResponse::json(200, answerWithText(service, R"("x")")));
    const testing::StreamedAnswer answer = askWithKey(service, bad.key, server);
    ASSERT_TRUE(answer.failure.has_value());
    EXPECT_TRUE(answer.failure->startsWith(testing::serviceName(service) +
                                           QStringLiteral(": APIキーに空白または制御文字")))
        << answer.failure->toStdString();
    // Counts connections, not requests: the key must be rejected before the client even connects.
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
        return testing::caseNameOf(std::get<0>(info.param)) + '_' + std::get<1>(info.param).name;
    });

class KeyEchoTest : public testing::WithQtApplication, public ::testing::WithParamInterface<ServiceKind> {};

// A key pasted with white space around it is sent trimmed, in the one header
// the service reads it from and nowhere else, and an answer that echoes the
// request (key included) shows none of it.
TEST_P(KeyEchoTest, KeyIsSentTrimmedInItsHeaderOnlyAndMaskedInTheAnswer)
{
    const ServiceKind service = GetParam();
    const QString key = testing::kEchoedKey;
    FakeHttpServer server;
    // The answer echoes the whole key and also its first 12 characters alone. Both have to come
    // back as ***, so masking the full key is not enough.
    server.enqueue(CannedResponse::json(
        200, answerWithText(service,
                            "\"You sent: Bearer " + key.toUtf8() + " and " + key.left(12).toUtf8() + "\"")));
    // One space before, a space and a line feed after. The same characters inside a key are
    // refused by the test above.
    const testing::StreamedAnswer answer = askWithKey(service, u' ' + key + QStringLiteral(" \n"), server);
    ASSERT_TRUE(answer.ok()) << answer.failure.value_or(QString()).toStdString();
    EXPECT_EQ(*answer.text, QStringLiteral("You sent: Bearer *** and ***"));
    ASSERT_EQ(server.requests().size(), 1u);
    const testing::RecordedRequest& sent = server.requests().front();
    EXPECT_EQ(keyHeader(service, sent),
              service == ServiceKind::OpenAi ? "Bearer " + key.toUtf8() : key.toUtf8());
    EXPECT_FALSE(sent.target.contains(key.toUtf8())) << sent.target.toStdString();
    EXPECT_FALSE(sent.body.contains(key.toUtf8()));
    // The check above has found the key in its proper header, so a count of exactly one means that
    // no other header repeats it.
    int headersWithTheKey = 0;
    for (const auto& [name, value] : sent.headers)
        headersWithTheKey += value.contains(key.toUtf8()) ? 1 : 0;
    EXPECT_EQ(headersWithTheKey, 1);
}

INSTANTIATE_TEST_SUITE_P(Services, KeyEchoTest, ::testing::Values(ServiceKind::OpenAi, ServiceKind::Gemini),
                         [](const auto& info) { return testing::caseNameOf(info.param); });

}  // namespace
}  // namespace lumivex::info
