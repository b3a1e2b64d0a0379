// The names and positions of 32 bright stars, written on the detail chart.
// Row 0 is empty.
#include "data/sky_tables.h"

namespace lumivex::data {
namespace {

// name, RA (deg), Dec (deg). Three names end in one space, drawn as stored:
// "メラク ", "フェクダ " and "アルカイド ".
constexpr std::array<StarNameRow, 33> kStarNames{{
    StarNameRow{},
    StarNameRow{"アルゲニブ", 3.30916666666667, 15.1835833333333},
    StarNameRow{"アケルナル", 24.4283333333333, -57.23675},
    StarNameRow{"ポラリス", 37.9545833333333, 89.2641111111111},
    StarNameRow{"ミラ", 34.8366666666667, -2.97763888888889},
    StarNameRow{"アルゴル", 47.0420833333333, 40.9556388888889},
    StarNameRow{"アルデバラン", 68.98, 16.5093055555556},
    StarNameRow{"リゲル", 78.6345833333333, -8.20163888888889},
    StarNameRow{"カペラ", 79.1725, 45.998},
    StarNameRow{"ベラトリックス", 81.2829166666667, 6.34969444444444},
    StarNameRow{"ベテルギウス", 88.7929166666667, 7.40705555555556},
    StarNameRow{"カノープス", 95.9879166666667, -52.6956666666667},
    StarNameRow{"シリウス", 101.287083333333, -16.7161111111111},
    StarNameRow{"カストル", 113.649583333333, 31.8882777777778},
    StarNameRow{"プロキオン", 114.825416666667, 5.225},
    StarNameRow{"ポルックス", 116.32875, 28.0261944444444},
    StarNameRow{"レグルス", 152.092916666667, 11.9672222222222},
    StarNameRow{"ドゥベー", 165.932083333333, 61.7510277777778},
    StarNameRow{"デネボラ", 177.265, 14.5720555555556},
    StarNameRow{"スピカ", 201.298333333333, -11.1613333333333},
    StarNameRow{"アークトゥルス", 213.915416666667, 19.1824166666667},
    StarNameRow{"アンタレス", 247.352083333333, -26.432},
    StarNameRow{"ベガ", 279.234583333333, 38.7836944444444},
    StarNameRow{"アルタイル", 297.695833333333, 8.86833333333333},
    StarNameRow{"デネブ", 310.357916666667, 45.2803333333333},
    StarNameRow{"フォーマルハウト", 344.4125, -29.62225},
    StarNameRow{"マルカブ", 346.190416666667, 15.2052777777778},
    StarNameRow{"メラク ", 165.460416666667, 56.3824166666667},
    StarNameRow{"フェクダ ", 178.4575, 53.69475},
    StarNameRow{"メグレズ", 183.856666666667, 57.0326111111111},
    StarNameRow{"アリオト", 193.507083333333, 55.9598333333333},
    StarNameRow{"ミザール", 200.98125, 54.9253611111111},
    StarNameRow{"アルカイド ", 206.885, 49.3132777777778},
}};

}  // namespace

// The span views a constexpr array with static storage, so it stays valid for the whole run and
// callers need not copy it. It holds 33 rows, the empty row 0 included, so a loop over real names
// starts at 1. Rows are not sorted by position: row 3 has RA 37.95 and row 4 has RA 34.84, so a
// search by coordinates must scan them all.
std::span<const StarNameRow> starNameTable()
{
    // Row numbers match those of starOtherNamesTable(), so a row inserted or moved here needs the
    // same change there. Names are no substitute for the number: row 27 ends in a space here but
    // not there, so an exact comparison of the two fails.
    return kStarNames;
}

}  // namespace lumivex::data
