#include <gtest/gtest.h>

#include "app/window_in_folder.h"
#include "info/description_report.h"
#include "support/case_name.h"
#include "support/console_capture.h"
#include "support/fake_http_server.h"
#include "support/qt_printers.h"
#include "support/service_faults.h"

// A description service that answers badly: the window reports the failure,
// shows the constellation's names and its detail chart, and goes on working.
namespace lumivex::app {
namespace {

using testing::ServiceKind;

class ServiceFaultInWindowTest : public ::testing::WithParamInterface<testing::ServiceFault>,
                                 public testing::WindowInFolder {
protected:
    void SetUp() override
    {
        WindowInFolder::SetUp();
        writeFile(QStringLiteral("Hip.csv"), testing::kSmallCatalogue);
        server.enqueue(GetParam().answer(ServiceKind::OpenAi));
        openWindow({QStringLiteral("openai"), QStringLiteral("gpt-4o-mini"), QString()},
                   testing::plannerFor(ServiceKind::OpenAi, server));
    }

    testing::FakeHttpServer server;
};

TEST_P(ServiceFaultInWindowTest, ReportsTheFailureShowsTheNamesAndTheChart)
{
    testing::ConsoleCapture capture;
    pressConstellation("Orion");
    ASSERT_TRUE(waitForDescription());
    const testing::CapturedConsole console = capture.finish();

    const QString expected = info::descriptionFailureConsoleText(GetParam().failure(ServiceKind::OpenAi));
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
    ASSERT_FALSE(window->_frame.isNull());

    pressRedisplay();
    EXPECT_TRUE(window->_frame.isNull());
    EXPECT_GT(window->canvas->itemCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Faults, ServiceFaultInWindowTest, ::testing::ValuesIn(testing::serviceFaults()),
                         testing::CaseName());

}  // namespace
}  // namespace lumivex::app
