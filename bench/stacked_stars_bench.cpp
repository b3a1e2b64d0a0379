/*
 * Times drawing one constellation chart when a million extra stars crowd a small patch of sky. The
 * catalogue is written to a temporary folder and loaded once into a session that the three
 * benchmarks share, so this cost stays outside their timed loops. Each benchmark hands its two
 * switches to one routine, which sets them on the session, redraws the chart repeatedly on its own
 * canvas and then puts both switches back to false.
 */
#include <benchmark/benchmark.h>

#include <random>
#include <stdexcept>
#include <string>

#include "app/scene_canvas.h"
#include "charts/detail_window.h"
#include "session/chart_session.h"
#include "work_folder.h"

// A hostile catalogue: the bundled stars and a million more stacked within
// half a degree of Betelgeuse. Opening Orion's chart, in the design's grid
// or in true shape, and with labels tidied, on the window's own canvas.
namespace lumivex::bench {
namespace {

std::string stackedCatalogueText()
{
    std::string text = bundledCatalogueText();
    // Without this newline the first added row would run on into the last bundled one.
    if (!text.ends_with('\n'))
        text += '\n';
    std::mt19937 random(7);
    std::uniform_real_distribution<double> offsetDeg(-0.25, 0.25);
    std::uniform_real_distribution<double> magnitude(0.0, 8.0);
    for (std::size_t i = 0; i < kMillionRows; ++i)
        text += "0,,,," + std::to_string(magnitude(random)) + "," +
                std::to_string(88.79 + offsetDeg(random)) + "," + std::to_string(7.41 + offsetDeg(random)) +
                "\n";
    return text;
}

session::ChartSession& stackedSession()
{
    // The folder has to come first: its constructor writes the file that the load below reads.
    static const WorkFolder folder(stackedCatalogueText());
    static session::ChartSession session;
    static const bool loaded = session.loadCatalogue(folder.cataloguePath().c_str()).loaded;
    if (!loaded)
        throw std::runtime_error("the stacked catalogue did not load");
    return session;
}

void openOrion(benchmark::State& state, bool trueShape, bool tidyLabels)
{
    session::ChartSession& session = stackedSession();
    session.setTrueShape(trueShape);
    session.setTidyLabels(tidyLabels);
    const charts::DetailWindow design;
    app::SceneCanvas canvas(design.seizaW, design.seizaH);
    for (auto _ : state) {
        // Clearing is timed too, and it keeps the final item count to one drawing's worth.
        canvas.deleteAll();
        session.drawDetail(canvas, 80.0, 3.0, {}, 60);
    }
    state.counters["items"] = static_cast<double>(canvas.itemCount());
    session.setTrueShape(false);
    session.setTidyLabels(false);
}

void BM_StackedStars_OrionDetail(benchmark::State& state)
{
    openOrion(state, false, false);
}
BENCHMARK(BM_StackedStars_OrionDetail)->Unit(benchmark::kMillisecond);

void BM_StackedStars_OrionTrueShape(benchmark::State& state)
{
    openOrion(state, true, false);
}
BENCHMARK(BM_StackedStars_OrionTrueShape)->Unit(benchmark::kMillisecond);

void BM_StackedStars_OrionTidyLabels(benchmark::State& state)
{
    openOrion(state, false, true);
}
BENCHMARK(BM_StackedStars_OrionTidyLabels)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumivex::bench
