#include <gtest/gtest.h>

#include <algorithm>

#include "info/safe_text.h"
#include "support/fake_http_server.h"
#include "support/qt_printers.h"
#include "support/service_faults.h"
#include "support/test_application.h"

// A legal answer meant to harm: the client hands on text that is cut to the
// panel's limit, holds no control character and no part of the key.
namespace lumivex::info {
namespace {

using testing::FakeHttpServer;
using testing::ServiceKind;

// C0 and C1 controls but LF and tab (ISO/IEC 6429), DEL, bidi embeddings,
// overrides and isolates (UAX #9): none may be shown.
bool isForbidden(QChar c)
{
    const char16_t u = c.unicode();
    return (u < 0x20 && u != u'\n' && u != u'\t') || (u >= 0x7F && u <= 0x9F) ||
           (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}

class HostileAnswerTest
    : public testing::WithQtApplication,
      public ::testing::WithParamInterface<std::tuple<ServiceKind, testing::HostileAnswer>> {};

TEST_P(HostileAnswerTest, TextIsCutCleanedAndHoldsNoKey)
{
    const auto& [service, hostile] = GetParam();
    FakeHttpServer server;
    server.enqueue(hostile.answer(service));
    const DescriptionResult result =
        testing::clientFor(service, server)->describe(QStringLiteral("model-1"), QStringLiteral("prompt"));

    ASSERT_TRUE(result.ok()) << result.failure.toStdString();
    EXPECT_LE(result.text->size(), kPanelAnswerChars);
    EXPECT_FALSE(std::any_of(result.text->begin(), result.text->end(), isForbidden));
    EXPECT_FALSE(result.text->contains(u"\n\n\n"));
    EXPECT_FALSE(result.text->contains(testing::kEchoedKey.mid(3, 8)))
        << result.text->left(200).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Answers, HostileAnswerTest,
                         ::testing::Combine(::testing::Values(ServiceKind::OpenAi, ServiceKind::Gemini),
                                            ::testing::ValuesIn(testing::hostileAnswers())),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) == ServiceKind::OpenAi ? "OpenAi_"
                                                                                               : "Gemini_") +
                                    std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace lumivex::info
