/*
 * Runs the same check for each combination of service, answer form and hostile answer. The fake
 * server holds one reply, the session is told to ask again, and the event loop turns until it has
 * finished. The last panel shown is then examined: its length, its characters, its blank lines and
 * any trace of the key.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include <QCoreApplication>
#include <QDeadlineTimer>

#include "info/safe_text.h"
#include "session/description_session.h"
#include "support/fake_http_server.h"
#include "support/qt_printers.h"
#include "support/service_faults.h"
#include "support/test_application.h"

// A legal answer meant to harm, plain or streamed: what reaches the panel
// is cut to its limit and holds no control character and no part of the key.
namespace lumivex::session {
namespace {

using namespace std::chrono_literals;
using testing::FakeHttpServer;
using testing::ServiceKind;

enum class AnswerForm { Plain, Streamed };

// C0 and C1 controls but LF and tab (ISO/IEC 6429), DEL, bidi embeddings,
// overrides and isolates (UAX #9): none may be shown.
bool isForbidden(QChar c)
{
    const char16_t u = c.unicode();
    // Examples: ESC (0x1B) and U+202E are forbidden, while LF and tab pass because answers need
    // them for layout.
    return (u < 0x20 && u != u'\n' && u != u'\t') || (u >= 0x7F && u <= 0x9F) ||
           (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}

constexpr data::ConstellationRow orion{61, "Ori", "Orion", "オリオン", 83.0, 5};

class HostileAnswerTest
    : public testing::WithQtApplication,
      public ::testing::WithParamInterface<std::tuple<ServiceKind, AnswerForm, testing::HostileAnswer>> {};

TEST_P(HostileAnswerTest, PanelGetsTheTextCutCleanedAndWithoutTheKey)
{
    const auto& [service, form, hostile] = GetParam();
    FakeHttpServer server;
    // Exactly one reply is queued, in the wire format of the service under test, so the session
    // must finish with a single request.
    server.enqueue(form == AnswerForm::Plain ? hostile.answer(service) : hostile.streamedAnswer(service));
    const QString tool = service == ServiceKind::OpenAi ? QStringLiteral("openai") : QStringLiteral("google");
    std::ostringstream console;
    std::vector<DescriptionPanel> shown;
    DescriptionSession session(
        {tool, QStringLiteral("model-1"), QString()}, testing::plannerFor(service, server), QString(),
        console, [&shown](const DescriptionPanel& panel, PanelChange) { shown.push_back(panel); });

    session.describe(orion, QStringLiteral("Orion\nオリオン\n\n"), Freshness::AskAgain);
    const QDeadlineTimer guard(60s);  // a hang guard, not a timing check
    while (session.isAsking() && !guard.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);

    ASSERT_FALSE(session.isAsking());
    EXPECT_EQ(console.str(), "");
    ASSERT_FALSE(shown.empty());
    const QString answer = shown.back().markdownAnswer;
    // Cleaning must leave something to read; an empty panel would pass every check below.
    EXPECT_FALSE(answer.isEmpty());
    EXPECT_EQ(shown.back().note, QString());
    // size() counts UTF-16 units, so a character outside the basic plane takes two of the limit.
    EXPECT_LE(answer.size(), info::kPanelAnswerChars);
    EXPECT_FALSE(std::any_of(answer.begin(), answer.end(), isForbidden));
    // Three line feeds in a row would show as two blank lines; at most one is allowed.
    EXPECT_FALSE(answer.contains(u"\n\n\n"));
    // Looks for eight characters from inside the key, not the whole key, so a key cut short or
    // only partly masked is caught too. The failure message is limited to 200 characters because
    // answers can be long.
    EXPECT_FALSE(answer.contains(testing::kEchoedKey.mid(3, 8))) << answer.left(200).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Answers, HostileAnswerTest,
                         ::testing::Combine(::testing::Values(ServiceKind::OpenAi, ServiceKind::Gemini),
                                            ::testing::Values(AnswerForm::Plain, AnswerForm::Streamed),
                                            ::testing::ValuesIn(testing::hostileAnswers())),
                         [](const auto& info) {
                             const bool plain = std::get<1>(info.param) == AnswerForm::Plain;
                             // GoogleTest needs unique names made of letters, digits and
                             // underscores; joining the three parameters gives each combination
                             // its own.
                             return testing::caseNameOf(std::get<0>(info.param)) +
                                    (plain ? "_plain_" : "_streamed_") + std::get<2>(info.param).name;
                         });

}  // namespace
}  // namespace lumivex::session
