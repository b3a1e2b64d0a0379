#include <gtest/gtest.h>
#include <QApplication>
#include <QStandardPaths>

#include "app/ui_fonts.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    // A window opened without a folder of its own keeps answers in the test area, never the user's.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    lumivex::app::installJapaneseDefaultFont();
    return RUN_ALL_TESTS();
}
