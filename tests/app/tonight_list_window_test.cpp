/*
 * Opens the tonight list with Ctrl+J, waits until it has been computed, and acts on its table as a
 * user does. The fixture fixes the place, zone and date but leaves the sky off, so a test can show
 * that choosing a row turns it on. What a choice did is then read from the session's sky and shown
 * chart, not from the dialog.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include "app/tonight_controls.h"
#include "app/tonight_dialog.h"
#include "app/window_in_folder.h"
#include "sky/clock_text.h"

namespace lumivex::app {
namespace {

class TonightListWindow : public testing::WindowInFolder {
protected:
    void SetUp() override
    {
        WindowInFolder::SetUp();
        writeFile("Hip.csv", testing::kSmallCatalogue);
        data::SettingsValues settings;
        settings.place = QStringLiteral("東京");
        settings.timezone = QStringLiteral("Asia/Tokyo");
        openWindow(settings);
        TonightControls* controls = named<TonightControls>("tonightControls");
        ASSERT_NE(controls, nullptr);
        controls->dateTime()->setDateTime(QDateTime(QDate(2026, 12, 16), QTime(20, 0)));
        // setDateTime() does not emit editingFinished, which comes from a user leaving the field,
        // so it is emitted by hand.
        emit controls->dateTime()->editingFinished();
        ASSERT_FALSE(window->session().tonightSky().isOn());
    }

    // Ctrl+J, then the list once it has been computed.
    TonightDialog* openList()
    {
        QTest::keyClick(window.get(), Qt::Key_J, Qt::ControlModifier);
        auto* dialog = named<TonightDialog>("tonightDialog");
        EXPECT_NE(dialog, nullptr);
        if (!dialog)
            return nullptr;
        // The wait is only for a list that is not there yet: a spy made after listShown had fired
        // would sit out the 60 s and fail.
        if (!dialog->list()) {
            QSignalSpy shown(dialog, &TonightDialog::listShown);
            EXPECT_TRUE(shown.wait(60000));
        }
        EXPECT_NE(dialog->list(), nullptr);
        return dialog;
    }

    // Matches the whole text of column 0 and gives -1 when no row has it; callers must check, as
    // item(-1, 0) is null.
    static int tableRowNamed(const TonightDialog& dialog, const QString& name)
    {
        for (int row = 0; row < dialog.table()->rowCount(); ++row) {
            if (dialog.table()->item(row, 0)->text() == name)
                return row;
        }
        return -1;
    }

    // Double-clicks a row as the user would.
    static void chooseRow(TonightDialog& dialog, int row)
    {
        QTableWidget* table = dialog.table();
        // visualItemRect() is in viewport coordinates, so the row has to be scrolled into view
        // first or the clicks could land outside the visible table.
        table->scrollToItem(table->item(row, 0));
        const QPoint at = table->visualItemRect(table->item(row, 0)).center();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
    }
};

TEST_F(TonightListWindow, ChoosingARowTurnsTheSkyOnAtItsBestTimeAndCentresTheChart)
{
    TonightDialog* dialog = openList();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isVisible());
    const int row = tableRowNamed(*dialog, QStringLiteral("M42 オリオン大星雲"));
    ASSERT_GE(row, 0);
    // Copied before the row is chosen, so nothing the choice does to the table can alter it.
    const QString bestTime = dialog->table()->item(row, 3)->text();

    chooseRow(*dialog, row);

    const session::TonightSky& tonight = window->session().tonightSky();
    EXPECT_TRUE(tonight.isOn());
    EXPECT_TRUE(named<TonightControls>("tonightControls")->toggle()->isChecked());
    // The shown minute may be the next one when the best moment rounds up.
    const QTime shownTime = named<TonightControls>("tonightControls")->dateTime()->time();
    const QTime best = QTime::fromString(bestTime, QStringLiteral("HH:mm"));
    // QTime::secsTo does not wrap at midnight: 23:59 to 00:00 counts as 86340 s, not 60. A best
    // time near 23:37 keeps clear of that.
    EXPECT_LE(std::abs(shownTime.secsTo(best)), 60) << bestTime.toStdString();
    // M42 (RA 5.59 h) transits about 23:37 that night: local sidereal time
    // reaches 5.98 h at midnight in Tokyo on 2026-12-16.
    EXPECT_EQ(tonight.localDateTime().date(), QDate(2026, 12, 16));
    EXPECT_EQ(best.hour(), 23);
    // A detail chart centred on M42 with the ring round it.
    ASSERT_NE(named<SceneCanvas>("canvasSeiza"), nullptr);
    const session::ShownChart& shown = window->session().shown();
    EXPECT_EQ(shown.kind, session::ShownChart::Kind::Detail);
    ASSERT_TRUE(shown.ringed.has_value());
    // 83.8° / 15 = 5.59 h, the right ascension used above.
    EXPECT_NEAR(shown.ringed->raDeg, 83.8, 0.01);
    EXPECT_NEAR(shown.ringed->decDeg, -5.9, 0.01);
}

TEST_F(TonightListWindow, AConstellationRowOpensItsChartAsAPressWould)
{
    TonightDialog* dialog = openList();
    ASSERT_NE(dialog, nullptr);
    const int row = tableRowNamed(*dialog, QStringLiteral("オリオン座"));
    ASSERT_GE(row, 0);
    chooseRow(*dialog, row);
    EXPECT_TRUE(window->session().tonightSky().isOn());
    const session::ShownChart& shown = window->session().shown();
    EXPECT_EQ(shown.kind, session::ShownChart::Kind::Detail);
    EXPECT_FALSE(shown.ringed.has_value());
    EXPECT_TRUE(named<PanelTextView>("textM")->toPlainText().contains(QStringLiteral("Orion")));
}

// Filters and sorts work on the list in hand: no new computation.
TEST_F(TonightListWindow, SortingByAltitudePutsTheHighestFirst)
{
    TonightDialog* dialog = openList();
    ASSERT_NE(dialog, nullptr);
    auto* sort = dialog->findChild<QComboBox*>(QStringLiteral("tonightSort"));
    ASSERT_NE(sort, nullptr);
    sort->setCurrentIndex(1);
    const QTableWidget* table = dialog->table();
    // The loop below would pass without comparing anything on a table of one row or none.
    ASSERT_GT(table->rowCount(), 10);
    // Neighbours may be equal. toInt() gives 0 for text that is not a whole number, so the cells
    // must hold bare integers.
    for (int row = 1; row < table->rowCount(); ++row)
        EXPECT_GE(table->item(row - 1, 4)->text().toInt(), table->item(row, 4)->text().toInt());
}

}  // namespace
}  // namespace lumivex::app
