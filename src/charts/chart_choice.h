#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "charts/detail_window.h"
#include "data/sky_tables.h"

namespace lumivex::charts {

// Which chart: the overview, or the detail chart around one row of the
// constellation table.
struct ChartChoice {
    int constellationRow = 0;  // 0: the overview
    // How a constellation's chart is drawn; the overview has one way only.
    DetailProjection projection = DetailProjection::Plain;
    // The detail chart as the window shows it, moved or zoomed; none: as the
    // constellation's chart opens (the atlas and the command line).
    std::optional<DetailWindow> shownWindow = std::nullopt;

    bool isOverview() const { return constellationRow == 0; }
    static ChartChoice overview() { return ChartChoice{}; }
    friend bool operator==(const ChartChoice&, const ChartChoice&) = default;
};

// The page title: 「北天」, or the Japanese name with 座 and the Latin name,
// 「オリオン座 Orion」. A half named in brackets keeps them after 座:
// 「へび座（頭） Serpens」.
std::string chartTitle(ChartChoice choice, std::span<const data::ConstellationRow> constellations);

// The Japanese name with 座, as in the title and the atlas index.
std::string constellationJapaneseTitle(const data::ConstellationRow& row);

}  // namespace lumivex::charts
