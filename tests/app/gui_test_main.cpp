#include <gtest/gtest.h>
#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "app/ui_fonts.h"
#include "info/network_module.h"
#include "support/offscreen_desk.h"
#include "telescope/indi_client_program.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    // A desk-sized screen: the window fits itself to the offscreen platform's small one.
    const QTemporaryDir screenFolder;
    lumivex::testing::useLargeOffscreenScreen(screenFolder);
    // A window opened without a folder of its own keeps answers and its
    // remembered view in the test area, never the user's; and in a home of
    // this process's own, so tests run side by side do not see each other's.
    const QTemporaryDir home;
    if (home.isValid())
        qputenv("HOME", home.path().toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    lumivex::app::installJapaneseDefaultFont();
    // INDI's client program and the network module are beside the viewer; this program lives elsewhere.
    lumivex::telescope::indiClientProgram().useAt(QStringLiteral(LUMIVEX_INDI_CLIENT_PATH));
    lumivex::info::networkModule().useAt(QStringLiteral(LUMIVEX_NETWORK_MODULE_PATH));
    return RUN_ALL_TESTS();
}
