/*
 * Plays the answers of OpenAI and Gemini from a local fake server and checks how each request
 * ends. A test queues a canned response, planFor() builds a request aimed at that server, and
 * askStreaming() runs it and returns what arrived: text, failure, number of endings and attempts.
 * The response has to be queued before the request is made. The suites cover service faults, the
 * limit on the body's size and compressed bodies, each for both services.
 */
#include <gtest/gtest.h>
#include <QByteArray>

#include "support/case_name.h"
#include "support/fake_http_server.h"
#include "support/qt_printers.h"
#include "support/service_faults.h"
#include "support/streamed_answer.h"
#include "support/test_application.h"

namespace lumivex::info {
namespace {

using testing::CannedResponse;
using testing::FakeHttpServer;
using testing::ServiceKind;

// The model and prompt are fixed because no test here looks at them. The options can be replaced
// so that the size tests can set their own body limit.
StreamPlan planFor(ServiceKind service, const FakeHttpServer& server,
                   const HttpOptions& http = testing::quickHttpOptions())
{
    return testing::plannerFor(service, server, http)
        ->streamPlan(QStringLiteral("model-1"), QStringLiteral("prompt"));
}

class ServiceFaultTest
    : public testing::WithQtApplication,
      public ::testing::WithParamInterface<std::tuple<ServiceKind, testing::ServiceFault>> {};

TEST_P(ServiceFaultTest, EndsInAFailureThatSaysWhatWentWrong)
{
    const auto& [service, fault] = GetParam();
    FakeHttpServer server;
    // The fault supplies both the answer to send and the message to expect, each made for the
    // service, so one table serves both.
    server.enqueue(fault.answer(service));
    const testing::StreamedAnswer answer = testing::askStreaming(planFor(service, server));

    // Checked first and fatally: the other fields mean little unless the request ended exactly
    // once.
    ASSERT_EQ(answer.endings, 1);
    ASSERT_TRUE(answer.failure.has_value()) << answer.text.value_or(QString()).left(200).toStdString();
    // A fault has to be reported as a failure alone, not also as an answer that was cut short.
    EXPECT_FALSE(answer.cutOffText.has_value());
    const QString expected = fault.failure(service);
    // Faults that are not exact give only the beginning of the message; whatever follows it is
    // left open.
    if (fault.exact)
        EXPECT_EQ(*answer.failure, expected);
    else
        EXPECT_TRUE(answer.failure->startsWith(expected)) << answer.failure->toStdString();
}

INSTANTIATE_TEST_SUITE_P(Faults, ServiceFaultTest,
                         ::testing::Combine(::testing::Values(ServiceKind::OpenAi, ServiceKind::Gemini),
                                            ::testing::ValuesIn(testing::serviceFaults())),
                         [](const auto& info) {
                             // The service belongs in the name because googletest needs unique
                             // names and Combine pairs every fault with both services.
                             return testing::caseNameOf(std::get<0>(info.param)) + '_' +
                                    std::get<1>(info.param).name;
                         });

// A plain answer of exactly `bytes` bytes: the service's JSON, padded with
// spaces after the object (still the same JSON).
QByteArray answerOfSize(ServiceKind service, qsizetype bytes)
{
    const QByteArray answer = service == ServiceKind::OpenAi
                                  ? QByteArray(R"({"choices":[{"message":{"content":"ok"}}]})")
                                  : QByteArray(R"({"candidates":[{"content":{"parts":[{"text":"ok"}]}}]})");
    // `bytes` has to be at least the length of the JSON, or nothing is added and the result is
    // longer than asked. The OpenAI object has 42 bytes, so a body of 65536 gets 65494 spaces.
    return answer + QByteArray(bytes - answer.size(), ' ');
}

struct BodySizeCase {
    const char* name;
    qsizetype bodyBytes;
    // False leaves the length out of the response, so the limit can only be noticed by counting
    // what arrives.
    bool statesLength;
    bool arrives;
};

void PrintTo(const BodySizeCase& c, std::ostream* out)
{
    *out << c.name;
}

class BodySizeLimitTest : public testing::WithQtApplication,
                          public ::testing::WithParamInterface<std::tuple<ServiceKind, BodySizeCase>> {};

// Real services send their answers in chunks without a stated length, so
// the limit must hold while the body arrives, not only by the header.
TEST_P(BodySizeLimitTest, AnswersUpToTheLimitArriveLargerOnesAreRefused)
{
    const auto& [service, size] = GetParam();
    // The sizes in the table below and the message for a refused body are written for this value
    // and have to change with it: 65536 / (1024 * 1024) = 0.0625 MB.
    constexpr qint64 limit = 64 * 1024;
    FakeHttpServer server;
    CannedResponse response = CannedResponse::json(200, answerOfSize(service, size.bodyBytes));
    response.statesLength = size.statesLength;
    server.enqueue(response);
    HttpOptions options = testing::quickHttpOptions();
    options.maxBodyBytes = limit;

    const testing::StreamedAnswer answer = testing::askStreaming(planFor(service, server, options));
    ASSERT_EQ(answer.endings, 1);
    if (size.arrives) {
        // The spaces after the object must not show up in the text.
        EXPECT_EQ(answer.text, QStringLiteral("ok")) << answer.failure.value_or(QString()).toStdString();
    } else {
        EXPECT_EQ(answer.failure, testing::serviceName(service) +
                                      QStringLiteral(": 応答が 0.0625 MB を超えたため受け取りませんでした"));
    }
    // A body that is too large is not asked for again, since one attempt is expected in either
    // case.
    EXPECT_EQ(answer.attempts, 1);
}

// A body of exactly the limit is accepted and one more byte is refused, with or without a stated
// length. The last case is 64 times the limit.
INSTANTIATE_TEST_SUITE_P(
    Sizes, BodySizeLimitTest,
    ::testing::Combine(::testing::Values(ServiceKind::OpenAi, ServiceKind::Gemini),
                       ::testing::Values(BodySizeCase{"stated_at_the_limit", 64 * 1024, true, true},
                                         BodySizeCase{"stated_one_byte_over", 64 * 1024 + 1, true, false},
                                         BodySizeCase{"unstated_at_the_limit", 64 * 1024, false, true},
                                         BodySizeCase{"unstated_one_byte_over", 64 * 1024 + 1, false, false},
                                         BodySizeCase{"unstated_far_over", 4 * 1024 * 1024, false, false})),
    [](const auto& info) {
        return testing::caseNameOf(std::get<0>(info.param)) + '_' + std::get<1>(info.param).name;
    });

// The answer as HTTP "deflate" sends it: a zlib stream (RFC 9110 8.4.1.2,
// RFC 1950), which is what qCompress writes after its 4-byte length. Level 0
// stores the bytes as they are, so the stream is longer than the answer.
QByteArray zlibStream(const QByteArray& data, int level)
{
    return qCompress(data, level).sliced(4);
}

class CompressedAnswerTest : public testing::WithQtApplication,
                             public ::testing::WithParamInterface<ServiceKind> {};

// The stated length of a compressed answer counts the compressed bytes, so
// a body shorter or longer once inflated has not ended early.
TEST_P(CompressedAnswerTest, ArrivesWholeWhateverItsInflatedLength)
{
    const QByteArray plain = GetParam() == ServiceKind::OpenAi
                                 ? QByteArray(R"({"choices":[{"message":{"content":"ok"}}]})")
                                 : QByteArray(R"({"candidates":[{"content":{"parts":[{"text":"ok"}]}}]})");
    const QByteArray padded = plain + QByteArray(4000, ' ');
    // One body for each direction. The first is longer than its JSON, so inflating it yields fewer
    // bytes than the header states, which could look like an early end. The second packs 4000
    // spaces and yields far more than stated.
    const std::pair<QByteArray, QByteArray> bodies[] = {{plain, zlibStream(plain, 0)},
                                                        {padded, zlibStream(padded, 9)}};
    for (const auto& [answer, body] : bodies) {
        // A new server for each body keeps a response left over from the first round out of the
        // second.
        FakeHttpServer server;
        server.enqueue(CannedResponse::json(200, body, {{"Content-Encoding", "deflate"}}));
        const testing::StreamedAnswer streamed = testing::askStreaming(planFor(GetParam(), server));
        // EXPECT lets the second body run even if the first fails, and the sizes in the message
        // tell which one it was.
        EXPECT_EQ(streamed.text, QStringLiteral("ok"))
            << body.size() << " bytes for " << answer.size() << ": "
            << streamed.failure.value_or(QString()).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Services, CompressedAnswerTest,
                         ::testing::Values(ServiceKind::OpenAi, ServiceKind::Gemini),
                         [](const auto& info) { return testing::caseNameOf(info.param); });

}  // namespace
}  // namespace lumivex::info
