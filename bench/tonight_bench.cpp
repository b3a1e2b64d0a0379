#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/scene_canvas.h"
#include "app/tonight_controls.h"
#include "bench_windows.h"

namespace lumivex::bench {
namespace {

// Tonight's sky on in the shared window for one benchmark, off again after.
struct SkyOn {
    explicit SkyOn(app::StarMapBase& window) : window_(window)
    {
        window_.display_pole();
        emit window_.findChild<app::TonightControls*>(QStringLiteral("tonightControls"))->toggled(true);
    }
    ~SkyOn()
    {
        emit window_.findChild<app::TonightControls*>(QStringLiteral("tonightControls"))->toggled(false);
    }
    app::StarMapBase& window_;
};

// One step of the sky: the Sun, Moon, planets and horizon computed again
// and the whole overview drawn again on the scene (not yet painted).
void BM_TonightStep_Overview_Window(benchmark::State& state)
{
    app::StarMapBase& window = bundledWindow();
    SkyOn on(window);
    for (auto _ : state) {
        emit window.findChild<app::TonightControls*>(QStringLiteral("tonightControls"))
            ->stepAsked(session::SkyStep::PlusHour);
        state.PauseTiming();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["items"] = window.findChild<app::SceneCanvas*>(QStringLiteral("canvas"))->itemCount();
}
BENCHMARK(BM_TonightStep_Overview_Window)->Unit(benchmark::kMillisecond);

// What holding an arrow key costs per frame: the step, the redraw and the
// paint of the chart's view on the screen.
void BM_TonightStep_Frame_Window(benchmark::State& state)
{
    app::StarMapBase& window = bundledWindow();
    SkyOn on(window);
    for (auto _ : state) {
        emit window.findChild<app::TonightControls*>(QStringLiteral("tonightControls"))
            ->stepAsked(session::SkyStep::PlusTenMinutes);
        window.findChild<app::SceneCanvas*>(QStringLiteral("canvas"))->viewport()->repaint();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TonightStep_Frame_Window)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumivex::bench
