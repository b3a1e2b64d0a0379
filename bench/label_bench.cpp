/*
 * Times label placement by itself, for the overview and for four detail windows. Each benchmark
 * draws its chart once to collect labels and obstacles, measures the texts, and then places the
 * same unchanged input in every iteration. The shared model is only read; hit boxes, canvas and
 * label lists are made afresh for each run.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "app/scene_canvas.h"
#include "bench_windows.h"
#include "charts/chart_model.h"
#include "charts/detail_chart.h"
#include "charts/label_placer.h"
#include "charts/overview_chart.h"
#include "support/recording_canvas.h"

namespace lumivex::bench {
namespace {

using lumivex::testing::RecordingCanvas;

// Parsed on the first call and kept, so the callers ask for it before their timing loops.
const charts::ChartModel& bundledModel()
{
    static const charts::ChartModel model = [] {
        charts::ChartModel bundled;
        bundled.setCatalogue(data::StarCatalogue::fromText(bundledCatalogueText()));
        return bundled;
    }();
    return model;
}

// A chart's labels as the chart gathers them, measured with the window's font.
struct GatheredLabels {
    charts::LabelSet labels;
    // Runs parallel to the labels: sizes[i] is the size of labels.labels()[i], and placeLabels
    // takes the two as separate lists.
    std::vector<charts::TextSize> sizes;
};

// Appends one size per label, so it must run once per GatheredLabels, after the chart is drawn; a
// second call would leave twice as many sizes as labels. The canvas is never shown and serves only
// to measure.
void measure(GatheredLabels& gathered, charts::CanvasSize canvasSize)
{
    app::SceneCanvas canvas(canvasSize.widthPx, canvasSize.heightPx);
    for (const charts::ChartLabel& label : gathered.labels.labels())
        gathered.sizes.push_back(canvas.textSize(label.text, label.pointSize));
}

// Placing alone: the labels are gathered and measured once, outside the timing.
void BM_PlaceLabels_Overview(benchmark::State& state)
{
    const charts::ChartModel& model = bundledModel();
    charts::ChartHitBoxes boxes = model.emptyHitBoxes();
    RecordingCanvas sink;
    GatheredLabels gathered;
    // The drawing itself is thrown away; the call is made for the labels and obstacles it leaves
    // in gathered.
    charts::drawOverviewChart(sink, charts::disp_npole, model.inputs(), boxes.overview(), {}, nullptr,
                              &gathered.labels);
    measure(gathered, charts::kOverviewCanvas);
    for (auto _ : state) {
        const charts::LabelPlacement placement =
            charts::placeLabels(gathered.labels.labels(), gathered.sizes, gathered.labels.obstacles(),
                                charts::kOverviewLabelArea);
        benchmark::DoNotOptimize(placement.placed.data());
    }
    state.counters["labels"] = static_cast<double>(gathered.labels.labels().size());
}
BENCHMARK(BM_PlaceLabels_Overview)->Unit(benchmark::kMicrosecond);

// Orion, Andromeda (its window reaches below 0h), Ursa Major and Virgo (the galaxies).
void BM_PlaceLabels_Detail(benchmark::State& state)
{
    const charts::ChartModel& model = bundledModel();
    // The same window is drawn and later gives the label area, so the labels and the area they are
    // placed in belong together.
    const charts::DetailWindow window =
        charts::detailWindowAround(static_cast<double>(state.range(0)), static_cast<double>(state.range(1)));
    charts::ChartHitBoxes boxes = model.emptyHitBoxes();
    RecordingCanvas sink;
    GatheredLabels gathered;
    charts::drawDetailChart(sink, window, model.inputs(), boxes.ngcNo, {},
                            charts::kDetailFaintestMagnitudeAtNormalScale, &gathered.labels);
    measure(gathered, charts::kDetailCanvas);
    for (auto _ : state) {
        const charts::LabelPlacement placement =
            charts::placeLabels(gathered.labels.labels(), gathered.sizes, gathered.labels.obstacles(),
                                charts::detailLabelArea(window));
        benchmark::DoNotOptimize(placement.placed.data());
    }
    state.counters["labels"] = static_cast<double>(gathered.labels.labels().size());
}
BENCHMARK(BM_PlaceLabels_Detail)
    ->ArgNames({"ra", "dec"})
    ->Args({80, 3})
    ->Args({4, 30})
    ->Args({175, 58})
    ->Args({190, 5})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lumivex::bench
