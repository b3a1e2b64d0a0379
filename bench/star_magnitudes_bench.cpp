#include <benchmark/benchmark.h>

#include "data/star_catalogue.h"
#include "session/star_magnitude_lookup.h"
#include "synthetic_catalogue.h"
#include "work_folder.h"

// The named stars' magnitudes for tonight's highlights, read from a catalogue
// of ten million rows: what opening the list cost each time before they were
// kept, and what it costs once per catalogue now.
namespace lumivex::bench {
namespace {

const data::StarCatalogue& tenMillionRowCatalogue()
{
    static const data::StarCatalogue catalogue =
        data::StarCatalogue::fromText(faintPaddedCatalogueText(bundledCatalogueText(), 10'000'000));
    return catalogue;
}

void BM_StarMagnitudeLookup_TenMillionRows(benchmark::State& state)
{
    const data::StarCatalogue& catalogue = tenMillionRowCatalogue();
    for (auto _ : state) {
        const session::StarMagnitudeLookup lookup = session::starMagnitudeLookupOf(catalogue);
        benchmark::DoNotOptimize(lookup(88.79, 7.41));
    }
}
BENCHMARK(BM_StarMagnitudeLookup_TenMillionRows)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumivex::bench
