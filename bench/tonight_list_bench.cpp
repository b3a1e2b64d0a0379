#include <benchmark/benchmark.h>

#include <QTimeZone>

#include "session/tonight_list.h"

namespace lumivex::bench {
namespace {

sky::ObserverPlace tokyo()
{
    return sky::ObserverPlace{QStringLiteral("東京"), 35.6812, 139.7671, QByteArrayLiteral("Asia/Tokyo")};
}

const data::NameIndex& names()
{
    static const data::NameIndex index = data::NameIndex::everyName();
    return index;
}

// One night's whole list: the facts, then every body, constellation,
// deep-sky object and named star through the night (about 250 targets).
void BM_TonightList_Whole(benchmark::State& state)
{
    std::size_t rows = 0;
    for (auto _ : state) {
        const std::optional<session::TonightList> list =
            session::tonightListOf(QDate(2026, 12, 16), tokyo(), QTimeZone("Asia/Tokyo"), names());
        rows = list ? list->rows.size() : 0;
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_TonightList_Whole)->Unit(benchmark::kMillisecond);

const session::TonightList& tokyoList()
{
    static const session::TonightList list =
        *session::tonightListOf(QDate(2026, 12, 16), tokyo(), QTimeZone("Asia/Tokyo"), names());
    return list;
}

// A filter or sort changed: the rows kept and their order, from the list in hand.
void BM_TonightList_Refilter(benchmark::State& state)
{
    const session::TonightList& list = tokyoList();
    session::TonightFilter filter;
    int turn = 0;
    for (auto _ : state) {
        filter.sort = static_cast<session::TonightSort>(turn++ % 3);
        filter.darkWithoutMoonOnly = turn % 2 == 0;
        benchmark::DoNotOptimize(session::filteredRows(list, filter));
    }
}
BENCHMARK(BM_TonightList_Refilter)->Unit(benchmark::kMicrosecond);

void BM_TonightList_Recommendations(benchmark::State& state)
{
    const session::TonightList& list = tokyoList();
    for (auto _ : state)
        benchmark::DoNotOptimize(session::recommendations(list, session::TonightFilter{}));
}
BENCHMARK(BM_TonightList_Recommendations)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lumivex::bench
