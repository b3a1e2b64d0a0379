#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>

#include "bench_windows.h"

namespace lumivex::bench {
namespace {

// Ctrl+Shift+N as the user waits for it: the palette and style sheet of the
// whole application change and the window is painted again, charts and
// panel included. Iterations alternate on and off.
void nightToggle(benchmark::State& state, bool timesTurningOn)
{
    app::StarMapBase& window = bundledWindow();
    window.display_pole();
    QApplication::processEvents();
    auto* toggle = window.findChild<QAction*>(QStringLiteral("nightModeAction"));
    if (!toggle) {
        state.SkipWithError("no night toggle");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        if (toggle->isChecked() == timesTurningOn) {
            toggle->trigger();
            window.repaint();
        }
        state.ResumeTiming();
        toggle->trigger();
        window.repaint();
    }
    if (toggle->isChecked())
        toggle->trigger();
}

void BM_NightToggle_On(benchmark::State& state)
{
    nightToggle(state, true);
}
void BM_NightToggle_Off(benchmark::State& state)
{
    nightToggle(state, false);
}

BENCHMARK(BM_NightToggle_On)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NightToggle_Off)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumivex::bench
