#include <benchmark/benchmark.h>

#include <QTimeZone>

#include "sky/observer_place.h"
#include "sky/rise_transit_set.h"
#include "sky/sky_snapshot.h"

namespace lumivex::bench {
namespace {

const QDateTime kTokyoEvening(QDate(2026, 12, 16), QTime(21, 0), QTimeZone("Asia/Tokyo"));

// What one step of the time controls recomputes: Earth orientation, the Sun,
// the Moon and seven planets with their altitudes and magnitudes, and the
// horizon, meridian and cardinal points.
void skyForOneMoment(benchmark::State& state)
{
    const sky::ObserverPlace tokyo = sky::defaultObserverPlace();
    const sky::SkyMoment start = *sky::skyMomentAt(kTokyoEvening);
    int step = 0;
    for (auto _ : state) {
        // A new moment each time, as when a step key is held.
        const sky::SkyMoment moment = sky::skyMomentFromUtcJd(sky::utcJd(start) + (step++ % 240) / 24.0);
        const sky::SkySnapshot snapshot = sky::skySnapshotAt(moment, tokyo);
        benchmark::DoNotOptimize(snapshot.bodies.data());
        benchmark::DoNotOptimize(snapshot.horizon.horizon.data());
    }
}
BENCHMARK(skyForOneMoment)->Unit(benchmark::kMicrosecond);

// A body's panel: rise, transit and set over one local day.
void riseTransitSetOfTheMoon(benchmark::State& state)
{
    const sky::ObserverPlace tokyo = sky::defaultObserverPlace();
    const sky::LocalDay day = *sky::localDayOf(kTokyoEvening.date(), QTimeZone("Asia/Tokyo"));
    for (auto _ : state)
        benchmark::DoNotOptimize(sky::riseTransitSetOf(sky::SolarSystemBody::Moon, day, tokyo));
}
BENCHMARK(riseTransitSetOfTheMoon)->Unit(benchmark::kMicrosecond);

// A constellation's panel: the same for a fixed label point.
void riseTransitSetOfALabelPoint(benchmark::State& state)
{
    const sky::ObserverPlace tokyo = sky::defaultObserverPlace();
    const sky::LocalDay day = *sky::localDayOf(kTokyoEvening.date(), QTimeZone("Asia/Tokyo"));
    for (auto _ : state)
        benchmark::DoNotOptimize(sky::riseTransitSetOf(sky::EquatorialJ2000{80.0, 3.0}, day, tokyo));
}
BENCHMARK(riseTransitSetOfALabelPoint)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lumivex::bench
