/*
 * Times the whole way from a mouse press on the overview to the first paint of the detail chart it
 * opens. The marker's place is worked out once, in scene coordinates, and each iteration presses
 * there, watches the new canvas for a paint event and then removes the chart with the clock
 * stopped. The benchmarks differ in the window they use and in whether label tidying is on.
 */
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <stdexcept>

#include "app/scene_canvas.h"
#include "bench_windows.h"

namespace lumivex::bench {
namespace {

// Notes the first paint of the widget it watches.
class PaintWatcher final : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The filter sees a paint event before the viewport handles it. The waiting loop reads the
        // flag only after processEvents returns, so by then the painting itself is done too.
        painted = painted || event->type() == QEvent::Paint;
        return false;
    }
};

QPointF constellationMarkerCentre(const app::StarMapBase& window, std::string_view abbreviation)
{
    // The name table and the marker boxes share row numbers, and row 0 is never matched.
    for (std::size_t row = 1; row < window.session().inputs().constellationNameTbl.size(); ++row) {
        if (window.session().inputs().constellationNameTbl[row].abbreviation != abbreviation)
            continue;
        const charts::PixelBox& box = window.constellationNameNo().at(row).value();
        return QPointF((box.x1 + box.x2) / 2.0, (box.y1 + box.y2) / 2.0);
    }
    throw std::invalid_argument("no such constellation");
}

// Both events go to the viewport, where a graphics view receives its mouse input. sendEvent
// returns only after the handlers have run, so the caller can look for the detail canvas at once.
void sendPress(app::SceneCanvas* canvas, QPointF scenePoint)
{
    const QPointF at = canvas->mapFromScene(scenePoint);
    const QPointF global = canvas->viewport()->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(canvas->viewport(), &release);
}

// What the user waits for after pressing Orion's marker on the overview: the
// press goes through the overview's view to the marker, the detail chart is
// built, and the event loop runs until the detail canvas has been painted
// into the window. Between presses the overview is shown again, untimed.
void clickToPainted(benchmark::State& state, app::StarMapBase& window)
{
    window.display_pole();
    QApplication::processEvents();
    const QPointF orion = constellationMarkerCentre(window, "Ori");
    for (auto _ : state) {
        sendPress(window.findChild<app::SceneCanvas*>(QStringLiteral("canvas")), orion);
        if (!window.findChild<app::SceneCanvas*>(QStringLiteral("canvasSeiza"))) {
            state.SkipWithError("the press did not open the detail chart");
            break;
        }
        PaintWatcher watcher;
        window.findChild<app::SceneCanvas*>(QStringLiteral("canvasSeiza"))
            ->viewport()
            ->installEventFilter(&watcher);
        QElapsedTimer waited;
        waited.start();
        // processEvents returns when nothing is pending, so the loop polls; the limit of 5000 ms
        // keeps a chart that is never painted from hanging the run.
        while (!watcher.painted && waited.elapsed() < 5000)
            QApplication::processEvents();
        if (!watcher.painted) {
            state.SkipWithError("the detail chart was never painted");
            break;
        }
        window.findChild<app::SceneCanvas*>(QStringLiteral("canvasSeiza"))
            ->viewport()
            ->removeEventFilter(&watcher);

        state.PauseTiming();
        state.counters["items"] =
            window.findChild<app::SceneCanvas*>(QStringLiteral("canvasSeiza"))->itemCount();
        // The old chart must go before the next press, or the lookup by name could find its canvas
        // and take it for a new one.
        window.destroyDetailFrames();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_ClickToPainted_Orion(benchmark::State& state)
{
    clickToPainted(state, bundledWindow());
}
BENCHMARK(BM_ClickToPainted_Orion)->Unit(benchmark::kMillisecond);

void BM_ClickToPainted_Orion_MillionRows(benchmark::State& state)
{
    clickToPainted(state, millionRowWindow());
}
BENCHMARK(BM_ClickToPainted_Orion_MillionRows)->Unit(benchmark::kMillisecond);

// The same with 「ラベル整理」 on: the detail chart's labels are placed too.
void BM_ClickToPainted_Orion_TidyLabels(benchmark::State& state)
{
    app::StarMapBase& window = bundledWindow();
    QAction* tidy = window.findChild<QAction*>(QStringLiteral("tidyLabelsToggle"));
    if (!tidy) {
        state.SkipWithError("no 「ラベル整理」 toggle");
        return;
    }
    tidy->setChecked(true);
    clickToPainted(state, window);
    // Other benchmarks share the bundled window, so the toggle goes back off. A failed press or
    // paint only breaks the loop in clickToPainted, so this line still runs.
    tidy->setChecked(false);
}
BENCHMARK(BM_ClickToPainted_Orion_TidyLabels)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumivex::bench
