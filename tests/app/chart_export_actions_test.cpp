#include <gtest/gtest.h>

#include <QAction>
#include <QWidget>

#include "app/chart_export_actions.h"
#include "data/sky_tables.h"

namespace lumivex::app {
namespace {

ShownChart shownOrion()
{
    const auto table = data::constellationNameTable();
    return ShownChart{*charts::chartNamed("Orion", table), charts::ChartInputs{table, {}, {}, {}, {}, {}}};
}

TEST(ChartExportActions, AreOnTheWidgetWithTheirShortcutsAndJapaneseNames)
{
    QWidget window;
    int asked = 0;
    const ChartExportActions actions = installChartExportActions(window, [&] {
        ++asked;
        return shownOrion();
    });
    ASSERT_NE(actions.print, nullptr);
    ASSERT_NE(actions.save, nullptr);
    EXPECT_EQ(actions.print->text(), QStringLiteral("印刷…"));
    EXPECT_EQ(actions.save->text(), QStringLiteral("画像として保存…"));
    EXPECT_EQ(actions.print->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    EXPECT_EQ(actions.save->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_TRUE(window.actions().contains(actions.print));
    EXPECT_TRUE(window.actions().contains(actions.save));
    EXPECT_EQ(window.contextMenuPolicy(), Qt::CustomContextMenu);
    // Nothing is asked of the window until the user prints or saves.
    EXPECT_EQ(asked, 0);
}

TEST(ChartExportActions, ProposeTheChartsTitleAsFileName)
{
    const auto table = data::constellationNameTable();
    EXPECT_EQ(suggestedExportFileName(shownOrion()), QStringLiteral("オリオン座 Orion.pdf"));
    EXPECT_EQ(suggestedExportFileName(ShownChart{charts::ChartChoice::overview(),
                                                 charts::ChartInputs{table, {}, {}, {}, {}, {}}}),
              QStringLiteral("北天.pdf"));
}

TEST(QtJapaneseTranslations, AreFoundInQtsFolder)
{
    // qt6-translations-l10n installs qtbase_ja.qm; the print dialog reads it.
    EXPECT_TRUE(installQtJapaneseTranslations(*QCoreApplication::instance()));
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("印刷"));
}

}  // namespace
}  // namespace lumivex::app
