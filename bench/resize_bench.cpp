#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>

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
        painted = painted || event->type() == QEvent::Paint;
        return false;
    }
};

// What the user waits for while dragging the window's corner: the window
// takes a new size, the overview's scale follows, and the event loop runs
// until the overview has been painted at that scale. Each step goes to the
// other of two sizes (1600x1000 and 1920x1080, both larger than designed).
void BM_ResizeRedrawsOverview(benchmark::State& state)
{
    app::StarMapBase& window = bundledWindow();
    window.display_pole();
    auto* overview = window.findChild<app::SceneCanvas*>(QStringLiteral("canvas"));
    const QSize sizes[] = {QSize(1600, 1000), QSize(1920, 1080)};
    int step = 0;
    for (auto _ : state) {
        PaintWatcher watcher;
        overview->viewport()->installEventFilter(&watcher);
        window.resize(sizes[step++ % 2]);
        QElapsedTimer waited;
        waited.start();
        while (!watcher.painted && waited.elapsed() < 5000)
            QApplication::processEvents();
        overview->viewport()->removeEventFilter(&watcher);
        if (!watcher.painted) {
            state.SkipWithError("the overview was never painted");
            break;
        }
    }
    state.counters["items"] = overview->itemCount();
    // The other benchmarks' window is at its designed size.
    window.resize(1280, 768);
    QApplication::processEvents();
}
BENCHMARK(BM_ResizeRedrawsOverview)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumivex::bench
