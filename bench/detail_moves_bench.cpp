#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWheelEvent>

#include "app/scene_canvas.h"
#include "bench_windows.h"
#include "session/chart_session.h"
#include "support/recording_canvas.h"
#include "work_folder.h"

// One step of moving around the detail chart on the bundled catalogue: a
// drag step or a wheel notch, each a full redraw. The budget is 10 ms a step.
namespace lumivex::bench {
namespace {

using lumivex::testing::RecordingCanvas;

// Orion, Andromeda (its window reaches below 0h) and Ursa Major.
void detailArguments(benchmark::internal::Benchmark* bench)
{
    bench->ArgNames({"ra", "dec"})->Args({80, 3})->Args({4, 30})->Args({175, 58});
}

session::ChartSession& bundledSession()
{
    static session::ChartSession session;
    static const bool loaded = session.loadCatalogue(bundledFolder().cataloguePath().c_str()).loaded;
    if (!loaded)
        throw std::runtime_error("the bundled catalogue did not load");
    return session;
}

void BM_DetailDragStep_RecordingCanvas(benchmark::State& state)
{
    session::ChartSession& session = bundledSession();
    RecordingCanvas canvas;
    canvas.deleteAll();
    session.drawDetail(canvas, static_cast<double>(state.range(0)), static_cast<double>(state.range(1)), {});
    double stepPx = 12.0;
    for (auto _ : state) {
        session.dragDetail(canvas, stepPx, stepPx / 2.0);
        stepPx = -stepPx;  // back and forth, so the window stays near its start
    }
    state.counters["items"] = static_cast<double>(canvas.items().size());
}
BENCHMARK(BM_DetailDragStep_RecordingCanvas)->Apply(detailArguments)->Unit(benchmark::kMillisecond);

void BM_DetailWheelStep_RecordingCanvas(benchmark::State& state)
{
    session::ChartSession& session = bundledSession();
    RecordingCanvas canvas;
    canvas.deleteAll();
    session.drawDetail(canvas, static_cast<double>(state.range(0)), static_cast<double>(state.range(1)), {});
    // Out to 0.5x is the widest window, the most stars.
    session.zoomDetail(canvas, 0.5, 450.0, 360.0);
    double factor = 1.5;
    for (auto _ : state) {
        session.zoomDetail(canvas, factor, 300.0, 200.0);
        factor = 1.0 / factor;
    }
    state.counters["items"] = static_cast<double>(canvas.items().size());
}
BENCHMARK(BM_DetailWheelStep_RecordingCanvas)->Apply(detailArguments)->Unit(benchmark::kMillisecond);

// The real window: arrow keys and wheel notches sent to the detail canvas,
// each redrawing its scene; the event loop runs between steps, untimed.
void BM_DetailArrowStep_Window(benchmark::State& state)
{
    app::StarMapBase& window = bundledWindow();
    window.seiza_def(static_cast<double>(state.range(0)), static_cast<int>(state.range(1)));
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
}
BENCHMARK(BM_DetailArrowStep_Window)->Apply(detailArguments)->Unit(benchmark::kMillisecond);

// The same step with the canvas painted at once, as the screen shows it.
void BM_DetailArrowStepPainted_Window(benchmark::State& state)
{
    app::StarMapBase& window = bundledWindow();
    window.seiza_def(static_cast<double>(state.range(0)), static_cast<int>(state.range(1)));
    QApplication::processEvents();
    bool left = true;
    for (auto _ : state) {
        QKeyEvent arrow(QEvent::KeyPress, left ? Qt::Key_Left : Qt::Key_Right, Qt::NoModifier);
        QApplication::sendEvent(window.findChild<app::SceneCanvas*>(QStringLiteral("canvasSeiza")), &arrow);
        window.findChild<app::SceneCanvas*>(QStringLiteral("canvasSeiza"))->viewport()->repaint();
        left = !left;
        state.PauseTiming();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    window.destroyDetailFrames();
}
BENCHMARK(BM_DetailArrowStepPainted_Window)->Apply(detailArguments)->Unit(benchmark::kMillisecond);

void BM_DetailWheelStep_Window(benchmark::State& state)
{
    app::StarMapBase& window = bundledWindow();
    window.seiza_def(static_cast<double>(state.range(0)), static_cast<int>(state.range(1)));
    QApplication::processEvents();
    QWidget* viewport = window.findChild<app::SceneCanvas*>(QStringLiteral("canvasSeiza"))->viewport();
    const QPoint at(300, 200);
    int notches = -4;  // from 1x out to 0.5x first, then in and out by one notch
    for (auto _ : state) {
        QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
        notches = notches > 0 ? -1 : 1;
        state.PauseTiming();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["items"] = window.findChild<app::SceneCanvas*>(QStringLiteral("canvasSeiza"))->itemCount();
    window.destroyDetailFrames();
}
BENCHMARK(BM_DetailWheelStep_Window)->Apply(detailArguments)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumivex::bench
