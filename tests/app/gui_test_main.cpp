#include <gtest/gtest.h>
#include <QApplication>

#include "app/ui_fonts.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    lumivex::app::installJapaneseDefaultFont();
    return RUN_ALL_TESTS();
}
