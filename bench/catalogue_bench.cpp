#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "data/catalogue_file.h"
#include "data/csv_table.h"
#include "data/star_catalogue.h"
#include "data/text_file.h"
#include "work_folder.h"

namespace lumivex::bench {
namespace {

long minorPageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// First touches of fresh memory: on a virtual machine each costs several
// microseconds, and they make up much of a cold read.
void reportPageFaults(benchmark::State& state, long before)
{
    state.counters["faults"] = benchmark::Counter(static_cast<double>(minorPageFaults() - before),
                                                  benchmark::Counter::kAvgIterations);
}

// What start-up does with Hip.csv: read the file, split it, convert the stars.
void readCatalogue(benchmark::State& state, const WorkFolder& folder)
{
    const std::string path = folder.cataloguePath();
    std::size_t rows = 0;
    const long faultsBefore = minorPageFaults();
    for (auto _ : state) {
        const data::CatalogueFileLoad load = data::loadCatalogueFile(path);
        rows = load.catalogue->rowCount();
        benchmark::DoNotOptimize(load.catalogue->stars().data());
    }
    reportPageFaults(state, faultsBefore);
    state.counters["rows"] = static_cast<double>(rows);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(rows));
}

void BM_ReadCatalogue_Bundled(benchmark::State& state)
{
    readCatalogue(state, bundledFolder());
}
void BM_ReadCatalogue_MillionRows(benchmark::State& state)
{
    readCatalogue(state, millionRowFolder());
}
BENCHMARK(BM_ReadCatalogue_Bundled)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadCatalogue_MillionRows)->Unit(benchmark::kMillisecond);

// The steps of reading the bundled file on their own: the file, then the
// stars straight from its text. The general reader, for files with quotes,
// splits the text into a table first.
void BM_ReadCatalogueStep_File(benchmark::State& state)
{
    const std::string path = bundledFolder().cataloguePath();
    const long faultsBefore = minorPageFaults();
    for (auto _ : state) {
        const data::FileRead file = data::readWholeFile(path);
        benchmark::DoNotOptimize(file.bytes->data());
    }
    reportPageFaults(state, faultsBefore);
}
BENCHMARK(BM_ReadCatalogueStep_File)->Unit(benchmark::kMillisecond);

void BM_ReadCatalogueStep_Parse(benchmark::State& state)
{
    const std::string& text = bundledCatalogueText();
    const long faultsBefore = minorPageFaults();
    for (auto _ : state) {
        const data::CsvTable table = data::CsvTable::parse(text);
        benchmark::DoNotOptimize(table.size());
    }
    reportPageFaults(state, faultsBefore);
}
BENCHMARK(BM_ReadCatalogueStep_Parse)->Unit(benchmark::kMillisecond);

void BM_ReadCatalogueStep_Stars(benchmark::State& state)
{
    const std::string& text = bundledCatalogueText();
    const long faultsBefore = minorPageFaults();
    for (auto _ : state) {
        const data::StarCatalogue catalogue = data::StarCatalogue::fromText(text);
        benchmark::DoNotOptimize(catalogue.stars().data());
    }
    reportPageFaults(state, faultsBefore);
}
BENCHMARK(BM_ReadCatalogueStep_Stars)->Unit(benchmark::kMillisecond);

void BM_ReadCatalogueStep_GeneralReader(benchmark::State& state)
{
    const data::CsvTable table = data::CsvTable::parse(bundledCatalogueText());
    const long faultsBefore = minorPageFaults();
    for (auto _ : state) {
        const data::StarCatalogue catalogue(table);
        benchmark::DoNotOptimize(catalogue.stars().data());
    }
    reportPageFaults(state, faultsBefore);
}
BENCHMARK(BM_ReadCatalogueStep_GeneralReader)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumivex::bench
