// The benchmarks run on Qt's offscreen platform unless another is asked
// for, with the viewer's default font installed as at start-up.

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QTemporaryDir>

#include "app/ui_fonts.h"
#include "bench_windows.h"
#include "info/network_module.h"
#include "support/offscreen_desk.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A desk-sized screen: the window fits itself to the offscreen platform's small one.
    const QTemporaryDir screenFolder;
    lumivex::testing::useLargeOffscreenScreen(screenFolder);
    QApplication app(argc, argv);
    lumivex::app::installJapaneseDefaultFont();
    // The network module is beside the viewer; this program lives elsewhere.
    lumivex::info::networkModule().useAt(QStringLiteral(LUMIVEX_NETWORK_MODULE_PATH));

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    lumivex::bench::closeBenchWindows();
    return 0;
}
