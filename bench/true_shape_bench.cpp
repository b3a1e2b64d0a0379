#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <stdexcept>

#include "app/scene_canvas.h"
#include "bench_windows.h"
#include "session/chart_session.h"
#include "support/recording_canvas.h"
#include "work_folder.h"

// The true-shape detail chart on the bundled catalogue: opening it and one
// drag step, each a full redraw. The budget is today's detail chart's for
// opening, 10 ms for a step.
namespace lumivex::bench {
namespace {

using lumivex::testing::RecordingCanvas;

// こぐま座 (the pole on the chart), Orion, Ursa Major (fitted smaller).
void trueShapeArguments(benchmark::internal::Benchmark* bench)
{
    bench->ArgNames({"ra", "dec", "row"})->Args({250, 75, 84})->Args({80, 3, 60})->Args({175, 58, 83});
}

session::ChartSession& trueShapeSession()
{
    static session::ChartSession session;
    static const bool loaded = session.loadCatalogue(bundledFolder().cataloguePath().c_str()).loaded;
    if (!loaded)
        throw std::runtime_error("the bundled catalogue did not load");
    session.setTrueShape(true);
    return session;
}

void BM_TrueShapeOpen_RecordingCanvas(benchmark::State& state)
{
    session::ChartSession& session = trueShapeSession();
    RecordingCanvas canvas;
    for (auto _ : state) {
        canvas.deleteAll();
        session.drawDetail(canvas, static_cast<double>(state.range(0)), static_cast<double>(state.range(1)),
                           {}, static_cast<int>(state.range(2)));
    }
    state.counters["items"] = static_cast<double>(canvas.items().size());
}
BENCHMARK(BM_TrueShapeOpen_RecordingCanvas)->Apply(trueShapeArguments)->Unit(benchmark::kMillisecond);

void BM_TrueShapeDragStep_RecordingCanvas(benchmark::State& state)
{
    session::ChartSession& session = trueShapeSession();
    RecordingCanvas canvas;
    canvas.deleteAll();
    session.drawDetail(canvas, static_cast<double>(state.range(0)), static_cast<double>(state.range(1)), {},
                       static_cast<int>(state.range(2)));
    double stepPx = 12.0;
    for (auto _ : state) {
        session.dragDetail(canvas, stepPx, stepPx / 2.0);
        stepPx = -stepPx;
    }
    state.counters["items"] = static_cast<double>(canvas.items().size());
}
BENCHMARK(BM_TrueShapeDragStep_RecordingCanvas)->Apply(trueShapeArguments)->Unit(benchmark::kMillisecond);

void setTrueShape(app::StarMapBase& window, bool on)
{
    auto* toggle = window.findChild<QAction*>(QStringLiteral("trueShapeToggle"));
    if (!toggle)
        throw std::runtime_error("no 「正しい形」 toggle");
    if (toggle->isChecked() != on)
        toggle->trigger();
}

// The real window: the chart opened as a constellation press opens it, and
// events run until its canvas has been painted.
void BM_TrueShapeOpenPainted_Window(benchmark::State& state)
{
    app::StarMapBase& window = bundledWindow();
    setTrueShape(window, true);
    for (auto _ : state) {
        window.seiza_def(static_cast<double>(state.range(0)), static_cast<int>(state.range(1)),
                         static_cast<int>(state.range(2)));
        auto* canvas = window.findChild<app::SceneCanvas*>(QStringLiteral("canvasSeiza"));
        canvas->viewport()->repaint();
        state.PauseTiming();
        QApplication::processEvents();
        state.counters["items"] = canvas->itemCount();
        state.ResumeTiming();
    }
    window.destroyDetailFrames();
    setTrueShape(window, false);
}
BENCHMARK(BM_TrueShapeOpenPainted_Window)->Apply(trueShapeArguments)->Unit(benchmark::kMillisecond);

// An arrow step (a 60-pixel drag) on the window, the scene redrawn; painted
// after, untimed, as in the plain chart's step.
void BM_TrueShapeArrowStep_Window(benchmark::State& state)
{
    app::StarMapBase& window = bundledWindow();
    setTrueShape(window, true);
    window.seiza_def(static_cast<double>(state.range(0)), static_cast<int>(state.range(1)),
                     static_cast<int>(state.range(2)));
    QApplication::processEvents();
    bool left = true;
    for (auto _ : state) {
        QKeyEvent arrow(QEvent::KeyPress, left ? Qt::Key_Left : Qt::Key_Right, Qt::NoModifier);
        QApplication::sendEvent(window.findChild<app::SceneCanvas*>(QStringLiteral("canvasSeiza")), &arrow);
        left = !left;
        state.PauseTiming();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["items"] = window.findChild<app::SceneCanvas*>(QStringLiteral("canvasSeiza"))->itemCount();
    window.destroyDetailFrames();
    setTrueShape(window, false);
}
BENCHMARK(BM_TrueShapeArrowStep_Window)->Apply(trueShapeArguments)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumivex::bench
