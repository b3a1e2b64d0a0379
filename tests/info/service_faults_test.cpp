#include <gtest/gtest.h>

#include "info/http_request_runner.h"
#include "support/case_name.h"
#include "support/fake_http_server.h"
#include "support/qt_printers.h"
#include "support/service_faults.h"
#include "support/test_application.h"

namespace lumivex::info {
namespace {

using testing::CannedResponse;
using testing::FakeHttpServer;
using testing::ServiceKind;

class ServiceFaultTest
    : public testing::WithQtApplication,
      public ::testing::WithParamInterface<std::tuple<ServiceKind, testing::ServiceFault>> {};

TEST_P(ServiceFaultTest, EndsInAFailureThatSaysWhatWentWrong)
{
    const auto& [service, fault] = GetParam();
    FakeHttpServer server;
    server.enqueue(fault.answer(service));
    const DescriptionResult result =
        testing::clientFor(service, server)->describe(QStringLiteral("model-1"), QStringLiteral("prompt"));

    ASSERT_FALSE(result.ok());
    EXPECT_FALSE(result.cancelled);
    const QString expected = fault.failure(service);
    if (fault.exact)
        EXPECT_EQ(result.failure, expected);
    else
        EXPECT_TRUE(result.failure.startsWith(expected)) << result.failure.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Faults, ServiceFaultTest,
                         ::testing::Combine(::testing::Values(ServiceKind::OpenAi, ServiceKind::Gemini),
                                            ::testing::ValuesIn(testing::serviceFaults())),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) == ServiceKind::OpenAi ? "OpenAi_"
                                                                                               : "Gemini_") +
                                    std::get<1>(info.param).name;
                         });

struct BodySizeCase {
    const char* name;
    qsizetype bodyBytes;
    bool statesLength;
    HttpOutcome::Kind kind;
};

class BodySizeLimitTest : public testing::WithQtApplication,
                          public ::testing::WithParamInterface<BodySizeCase> {};

// Real services send their answers in chunks without a stated length, so
// the limit must hold while the body arrives, not only by the header.
TEST_P(BodySizeLimitTest, AnswersUpToTheLimitArriveLargerOnesAreRefused)
{
    constexpr qint64 limit = 64 * 1024;
    FakeHttpServer server;
    CannedResponse response = CannedResponse::json(200, QByteArray(GetParam().bodyBytes, 'z'));
    response.statesLength = GetParam().statesLength;
    server.enqueue(response);
    HttpOptions options = testing::quickHttpOptions();
    options.maxBodyBytes = limit;
    HttpRequestRunner runner(options);

    const HttpOutcome outcome = runner.post(QNetworkRequest(QUrl(server.baseUrl())), "{}");
    EXPECT_EQ(outcome.kind, GetParam().kind) << outcome.detail.toStdString();
    if (outcome.kind == HttpOutcome::Kind::Answered)
        EXPECT_EQ(outcome.body.size(), GetParam().bodyBytes);
    else
        EXPECT_EQ(HttpRequestRunner::describeTransportFailure(outcome, options.deadlines),
                  "応答が 0.0625 MB を超えたため受け取りませんでした");
    EXPECT_EQ(outcome.attempts, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, BodySizeLimitTest,
    ::testing::Values(BodySizeCase{"stated_at_the_limit", 64 * 1024, true, HttpOutcome::Kind::Answered},
                      BodySizeCase{"stated_one_byte_over", 64 * 1024 + 1, true, HttpOutcome::Kind::TooLarge},
                      BodySizeCase{"unstated_at_the_limit", 64 * 1024, false, HttpOutcome::Kind::Answered},
                      BodySizeCase{"unstated_one_byte_over", 64 * 1024 + 1, false,
                                   HttpOutcome::Kind::TooLarge},
                      BodySizeCase{"unstated_far_over", 4 * 1024 * 1024, false, HttpOutcome::Kind::TooLarge}),
    testing::CaseName());

// The stated length of a compressed answer counts the compressed bytes, so
// a body shorter once inflated has not ended early.
class CompressedAnswerTest : public testing::WithQtApplication {};

TEST_F(CompressedAnswerTest, ShorterThanItsStatedLengthOnceInflatedArrivesWhole)
{
    static constexpr char gzippedJson[] =
        "\x1F\x8B\x08\x00\x00\x00\x00\x00\x02\xFF\xAB\x56\xCA\xCF\x56\xB2\x32\xAC\x05\x00\x09\x8C\x54\x10\x08"
        "\x00\x00\x00";
    FakeHttpServer server;
    server.enqueue(CannedResponse::json(200, QByteArray(gzippedJson, sizeof gzippedJson - 1),
                                        {{"Content-Encoding", "gzip"}}));
    HttpRequestRunner runner(testing::quickHttpOptions());
    const HttpOutcome outcome = runner.post(QNetworkRequest(QUrl(server.baseUrl())), "{}");
    EXPECT_EQ(outcome.kind, HttpOutcome::Kind::Answered) << outcome.detail.toStdString();
    EXPECT_EQ(outcome.body, R"({"ok":1})");
}

}  // namespace
}  // namespace lumivex::info
