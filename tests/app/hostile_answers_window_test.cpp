#include <gtest/gtest.h>

#include <sys/resource.h>
#include <QElapsedTimer>

#include "app/service_answer_window.h"
#include "info/safe_text.h"
#include "support/case_name.h"
#include "support/console_capture.h"
#include "support/qt_printers.h"

// A hostile but legal answer: the panel shows the names and a cut, cleaned
// answer without the key, and the window goes on working. The time the
// press took and the process's peak memory are recorded (not asserted) for
// the report.
namespace lumivex::app {
namespace {

long peakResidentKb()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

class HostileAnswerInWindowTest : public testing::WindowWithServiceAnswer<testing::HostileAnswer> {};

TEST_P(HostileAnswerInWindowTest, PanelShowsACutCleanAnswerAndTheWindowGoesOn)
{
    testing::ConsoleCapture capture;
    QElapsedTimer pressTime;
    pressTime.start();
    pressConstellation("Orion");
    ASSERT_TRUE(waitForDescription());
    const qint64 pressMs = pressTime.elapsed();
    const testing::CapturedConsole console = capture.finish();
    RecordProperty("press_ms", static_cast<int>(pressMs));
    RecordProperty("peak_resident_kb", static_cast<int>(peakResidentKb()));

    const QString names = QStringLiteral("Orion,オリオン\n\n");
    const QString shown = panelText();
    EXPECT_TRUE(shown.startsWith(names)) << shown.left(80).toStdString();
    EXPECT_LE(shown.size(), names.size() + info::kPanelAnswerChars + 1);
    EXPECT_FALSE(shown.contains(testing::kEchoedKey.mid(3, 8)));
    EXPECT_EQ(console.out, "");
    expectTheWindowGoesOn();
}

INSTANTIATE_TEST_SUITE_P(Answers, HostileAnswerInWindowTest, ::testing::ValuesIn(testing::hostileAnswers()),
                         testing::CaseName());

}  // namespace
}  // namespace lumivex::app
