#include <gtest/gtest.h>

#include "app/service_answer_window.h"
#include "info/description_report.h"
#include "support/case_name.h"
#include "support/console_capture.h"
#include "support/qt_printers.h"

// A description service that answers badly: the window reports the failure,
// shows the constellation's names and its detail chart, and goes on working.
namespace lumivex::app {
namespace {

class ServiceFaultInWindowTest : public testing::WindowWithServiceAnswer<testing::ServiceFault> {};

TEST_P(ServiceFaultInWindowTest, ReportsTheFailureShowsTheNamesAndTheChart)
{
    testing::ConsoleCapture capture;
    pressConstellation("Orion");
    ASSERT_TRUE(waitForDescription());
    const testing::CapturedConsole console = capture.finish();

    const QString expected =
        info::descriptionFailureConsoleText(GetParam().failure(testing::ServiceKind::OpenAi));
    const QString written = QString::fromStdString(console.out);
    if (GetParam().exact)
        EXPECT_EQ(written, expected);
    else
        EXPECT_TRUE(written.startsWith(expected.trimmed())) << console.out;
    // The names, and one quiet line saying it failed and on what.
    const QString names = QStringLiteral("Orion\nオリオン\n\n");
    const QString shown = panelText();
    EXPECT_TRUE(shown.startsWith(names + QStringLiteral("説明を取得できませんでした: OpenAI: ")))
        << shown.toStdString();
    const QString line = shown.sliced(names.size());
    EXPECT_FALSE(line.contains(u'\n')) << shown.toStdString();
    EXPECT_LE(line.size(), info::kPanelFailureChars);
    EXPECT_FALSE(line.contains(testing::kEchoedKey.mid(3, 8)));
    expectTheWindowGoesOn();
}

INSTANTIATE_TEST_SUITE_P(Faults, ServiceFaultInWindowTest, ::testing::ValuesIn(testing::serviceFaults()),
                         testing::CaseName());

}  // namespace
}  // namespace lumivex::app
