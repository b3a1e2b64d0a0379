#include <benchmark/benchmark.h>

#include <stdexcept>

#include "bench_windows.h"

namespace lumivex::bench {
namespace {

std::size_t rowOf(std::span<const data::DeepSkyRecord> table, std::string_view designation)
{
    for (std::size_t row = 1; row < table.size(); ++row)
        if (table[row][data::DeepSkyRecord::Designation] == designation)
            return row;
    throw std::invalid_argument("no such object");
}

charts::CanvasPress centreOf(const charts::HitBoxTable& boxes, std::size_t row)
{
    const charts::PixelBox& box = boxes.at(row).value();
    return charts::CanvasPress{(box.x1 + box.x2) / 2.0, (box.y1 + box.y2) / 2.0};
}

// A press on M42: find the row, decode the picture and scale it to 170x170,
// show it and the panel text. The argument is the picture's side in pixels:
// 170 as the finder charts are, 640 for a photograph that must be scaled.
void BM_MClick(benchmark::State& state)
{
    app::StarMapBase& window = bundledWindow();
    bundledFolder().writeObjectPicture(static_cast<int>(state.range(0)));
    window.display_pole();
    const charts::CanvasPress press =
        centreOf(window.MessierNo(), rowOf(window.session().inputs().MessierTbl, "M42"));
    const qint64 pictureBefore = window.shownPicture().cacheKey();
    for (auto _ : state)
        window.m_click(press);
    if (window.shownPicture().cacheKey() == pictureBefore ||
        window.shownPicture().size() != QSize(app::StarMapBase::imgMW, app::StarMapBase::imgMH))
        state.SkipWithError("the picture was not shown");
}
BENCHMARK(BM_MClick)->ArgName("picturePx")->Arg(170)->Arg(640)->Unit(benchmark::kMillisecond);

void BM_NClick(benchmark::State& state)
{
    app::StarMapBase& window = bundledWindow();
    bundledFolder().writeObjectPicture(static_cast<int>(state.range(0)));
    window.seiza_def(80, 3);
    const charts::CanvasPress press =
        centreOf(window.ngcNo(), rowOf(window.session().inputs().NGCTbl, "M42"));
    const qint64 pictureBefore = window.shownPicture().cacheKey();
    for (auto _ : state)
        window.n_click(press);
    if (window.shownPicture().cacheKey() == pictureBefore ||
        window.shownPicture().size() != QSize(app::StarMapBase::imgMW, app::StarMapBase::imgMH))
        state.SkipWithError("the picture was not shown");
    window.display_pole();
}
BENCHMARK(BM_NClick)->ArgName("picturePx")->Arg(170)->Arg(640)->Unit(benchmark::kMillisecond);

// A press that misses every object scans the whole table.
void BM_ResolveHit_Miss(benchmark::State& state)
{
    app::StarMapBase& window = bundledWindow();
    window.seiza_def(80, 3);
    const charts::HitBoxTable boxes = window.ngcNo();
    window.display_pole();
    for (auto _ : state)
        benchmark::DoNotOptimize(charts::resolveHit(boxes, -100, -100));
}
BENCHMARK(BM_ResolveHit_Miss);

}  // namespace
}  // namespace lumivex::bench
