#include <gtest/gtest.h>

#include "charts/chart_choice.h"

namespace lumivex::charts {
namespace {

// The row of the constellation table with this abbreviation and Japanese name.
ChartChoice chartOf(std::string_view abbreviation, std::string_view japaneseName)
{
    const auto table = data::constellationNameTable();
    for (std::size_t row = 1; row < table.size(); ++row) {
        if (table[row].abbreviation == abbreviation && table[row].japaneseName == japaneseName)
            return ChartChoice{static_cast<int>(row)};
    }
    ADD_FAILURE() << "no row " << abbreviation;
    return ChartChoice::overview();
}

// Japanese names as the National Astronomical Observatory of Japan lists
// them, Latin names as the IAU's.
TEST(ChartTitles, ReadAsOnThePage)
{
    const auto table = data::constellationNameTable();
    EXPECT_EQ(chartTitle(ChartChoice::overview(), table), "北天");
    EXPECT_EQ(chartTitle(chartOf("Ori", "オリオン"), table), "オリオン座 Orion");
    EXPECT_EQ(chartTitle(chartOf("Ser", "へび（頭）"), table), "へび座（頭） Serpens");
    EXPECT_EQ(chartTitle(chartOf("Ser", "へび（尾）"), table), "へび座（尾） Serpens");
    EXPECT_EQ(chartTitle(chartOf("Cru", "みなみじゅうじ"), table), "みなみじゅうじ座 Crux");
}

}  // namespace
}  // namespace lumivex::charts
