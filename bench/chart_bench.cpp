#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/scene_canvas.h"
#include "bench_windows.h"
#include "charts/chart_model.h"
#include "charts/detail_chart.h"
#include "charts/overview_chart.h"
#include "support/recording_canvas.h"

namespace lumivex::bench {
namespace {

using lumivex::testing::RecordingCanvas;

// The window's model with the bundled catalogue, for the charts on their own.
const charts::ChartModel& bundledChartModel()
{
    static const charts::ChartModel model = [] {
        charts::ChartModel bundled;
        bundled.setCatalogue(data::StarCatalogue::fromText(bundledCatalogueText()));
        return bundled;
    }();
    return model;
}

void BM_SetGuideData(benchmark::State& state)
{
    app::StarMapBase& window = bundledWindow();
    for (auto _ : state)
        window.set_guide_data();
}
BENCHMARK(BM_SetGuideData)->Unit(benchmark::kMillisecond);

void BM_DisplayPole_RecordingCanvas(benchmark::State& state)
{
    const charts::ChartModel& model = bundledChartModel();
    charts::ChartHitBoxes boxes = model.emptyHitBoxes();
    RecordingCanvas canvas;
    for (auto _ : state)
        charts::drawOverviewChart(canvas, charts::disp_npole, model.inputs(), boxes.overview(), {});
    state.counters["items"] = static_cast<double>(canvas.items().size());
}
BENCHMARK(BM_DisplayPole_RecordingCanvas)->Unit(benchmark::kMillisecond);

void BM_DisplayPole_Window(benchmark::State& state)
{
    app::StarMapBase& window = bundledWindow();
    for (auto _ : state) {
        window.display_pole();
        // The event loop runs between two presses; without it the scene's
        // pending updates would pile up from one redraw to the next.
        state.PauseTiming();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["items"] = window.findChild<app::SceneCanvas*>(QStringLiteral("canvas"))->itemCount();
}
BENCHMARK(BM_DisplayPole_Window)->Unit(benchmark::kMillisecond);

// Orion, Andromeda (its window reaches below 0h) and Ursa Major.
void detailArguments(benchmark::internal::Benchmark* bench)
{
    bench->ArgNames({"ra", "dec"})->Args({80, 3})->Args({4, 30})->Args({175, 58});
}

void BM_SeizaDef_RecordingCanvas(benchmark::State& state)
{
    const charts::ChartModel& model = bundledChartModel();
    const charts::DetailWindow window =
        charts::detailWindowAround(static_cast<double>(state.range(0)), static_cast<double>(state.range(1)));
    charts::ChartHitBoxes boxes = model.emptyHitBoxes();
    RecordingCanvas canvas;
    for (auto _ : state) {
        canvas.deleteAll();
        charts::drawDetailChart(canvas, window, model.inputs(), boxes.ngcNo, {});
    }
    state.counters["items"] = static_cast<double>(canvas.items().size());
}
BENCHMARK(BM_SeizaDef_RecordingCanvas)->Apply(detailArguments)->Unit(benchmark::kMillisecond);

// From the overview, as a press on a constellation finds it: the previous
// detail chart is removed outside the timing.
void seizaDefInWindow(benchmark::State& state, app::StarMapBase& window)
{
    const double raDeg = static_cast<double>(state.range(0));
    const int decDeg = static_cast<int>(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        window.destroyDetailFrames();
        QApplication::processEvents();
        state.ResumeTiming();
        window.seiza_def(raDeg, decDeg);
    }
    state.counters["items"] = window.findChild<app::SceneCanvas*>(QStringLiteral("canvasSeiza"))->itemCount();
    window.destroyDetailFrames();
}

void BM_SeizaDef_Window(benchmark::State& state)
{
    seizaDefInWindow(state, bundledWindow());
}
BENCHMARK(BM_SeizaDef_Window)->Apply(detailArguments)->Unit(benchmark::kMillisecond);

void BM_SeizaDef_Window_MillionRows(benchmark::State& state)
{
    seizaDefInWindow(state, millionRowWindow());
}
BENCHMARK(BM_SeizaDef_Window_MillionRows)
    ->ArgNames({"ra", "dec"})
    ->Args({80, 3})
    ->Unit(benchmark::kMillisecond);

// Ten million rows whose charts show the bundled stars: what a chart costs
// for rows it does not draw.
void BM_SeizaDef_Window_TenMillionFaintRows(benchmark::State& state)
{
    seizaDefInWindow(state, tenMillionFaintRowWindow());
}
BENCHMARK(BM_SeizaDef_Window_TenMillionFaintRows)
    ->ArgNames({"ra", "dec"})
    ->Args({80, 3})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumivex::bench
