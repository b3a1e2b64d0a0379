/*
 * Switches the tidy-labels option of a real window by Ctrl+L or by triggering its action, then
 * compares the action's checked state, the session's flag and the chart's pixels. SetUp writes the
 * catalogue but opens no window, so a test must call openWindow() before toggle() or overview(),
 * which both go through window.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QTest>

#include "app/window_in_folder.h"

namespace lumivex::app {
namespace {

class TidyLabelsWindow : public testing::WindowInFolder {
protected:
    void SetUp() override
    {
        WindowInFolder::SetUp();
        writeFile("Hip.csv", testing::kSmallCatalogue);
    }

    QAction* toggle() const { return window->findChild<QAction*>(QStringLiteral("tidyLabelsToggle")); }

    QImage overview() const
    {
        return named<app::SceneCanvas>("canvas")->viewport()->grab().toImage().convertToFormat(
            QImage::Format_ARGB32);
    }
};

TEST_F(TidyLabelsWindow, CtrlLTidiesTheOverviewAndTurnedOffItIsAsBefore)
{
    openWindow();
    ASSERT_NE(toggle(), nullptr);
    EXPECT_EQ(toggle()->text(), QStringLiteral("ラベル整理"));
    EXPECT_FALSE(toggle()->isChecked());
    EXPECT_FALSE(window->session().tidyLabels());
    const QImage asDesigned = overview();

    QTest::keyClick(window.get(), Qt::Key_L, Qt::ControlModifier);
    EXPECT_TRUE(toggle()->isChecked());
    EXPECT_TRUE(window->session().tidyLabels());
    EXPECT_NE(overview(), asDesigned);
    // A marker still answers where it is drawn.
    pressConstellation("Orion");
    EXPECT_NE(named<app::SceneCanvas>("canvasSeiza"), nullptr);

    QTest::keyClick(window.get(), Qt::Key_L, Qt::ControlModifier);
    EXPECT_FALSE(window->session().tidyLabels());
}

TEST_F(TidyLabelsWindow, TurnedOffTheOverviewIsPixelForPixelAsBefore)
{
    openWindow();
    const QImage asDesigned = overview();
    toggle()->trigger();
    // Without this check the last comparison would also pass if the toggle changed nothing on the
    // chart.
    ASSERT_NE(overview(), asDesigned);
    toggle()->trigger();
    EXPECT_EQ(overview(), asDesigned);
}

TEST_F(TidyLabelsWindow, TurnedOnItIsRememberedForTheNextStart)
{
    openWindow();
    toggle()->trigger();
    // The first window is gone before the second opens, so the state checked below was carried
    // over outside the window object.
    window.reset();

    openWindow();
    ASSERT_NE(toggle(), nullptr);
    EXPECT_TRUE(toggle()->isChecked());
    EXPECT_TRUE(window->session().tidyLabels());
}

}  // namespace
}  // namespace lumivex::app
