#include <gtest/gtest.h>

#include "charts/chart_choice.h"
#include "support/case_name.h"

namespace lumivex::charts {
namespace {

// Abbreviations and Latin names are the IAU's; Japanese names as the
// National Astronomical Observatory of Japan lists them.
struct NameCase {
    const char* name;
    const char* typed;
    const char* abbreviation;  // nullptr: the overview
};

class ChartNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(ChartNames, FindTheChartOrTheConstellationRow)
{
    const NameCase& c = GetParam();
    const std::optional<ChartChoice> chart = chartNamed(c.typed, data::constellationNameTable());
    ASSERT_TRUE(chart.has_value());
    if (!c.abbreviation) {
        EXPECT_TRUE(chart->isOverview());
        return;
    }
    ASSERT_FALSE(chart->isOverview());
    EXPECT_EQ(data::constellationNameTable()[static_cast<std::size_t>(chart->constellationRow)].abbreviation,
              c.abbreviation);
}

INSTANTIATE_TEST_SUITE_P(Names, ChartNames,
                         ::testing::Values(NameCase{"OverviewWord", "overview", nullptr},
                                           NameCase{"OverviewCapitals", "OVERVIEW", nullptr},
                                           NameCase{"OverviewJapanese", "北天", nullptr},
                                           NameCase{"AbbreviationUpper", "ORI", "Ori"},
                                           NameCase{"AbbreviationLower", "uma", "UMa"},
                                           NameCase{"LatinName", "Orion", "Ori"},
                                           NameCase{"LatinNameLower", "canis major", "CMa"},
                                           NameCase{"JapaneseName", "オリオン", "Ori"},
                                           NameCase{"JapaneseWithZa", "オリオン座", "Ori"},
                                           NameCase{"SouthernJapanese", "みなみじゅうじ", "Cru"}),
                         lumivex::testing::CaseName{});

struct UnknownCase {
    const char* name;
    const char* typed;
};

class UnknownChartNames : public ::testing::TestWithParam<UnknownCase> {};

TEST_P(UnknownChartNames, FindNothing)
{
    EXPECT_FALSE(chartNamed(GetParam().typed, data::constellationNameTable()).has_value());
}

INSTANTIATE_TEST_SUITE_P(Names, UnknownChartNames,
                         ::testing::Values(UnknownCase{"Empty", ""}, UnknownCase{"ZaAlone", "座"},
                                           UnknownCase{"PartOfAName", "Orio"},
                                           UnknownCase{"Misspelt", "Oroin"},
                                           UnknownCase{"Planet", "Jupiter"}),
                         lumivex::testing::CaseName{});

struct SerpensCase {
    const char* name;
    const char* typed;
    const char* half;  // the row's Japanese name
};

class SerpensNames : public ::testing::TestWithParam<SerpensCase> {};

// Serpens is one constellation in two parts, head and tail; its plain name
// gives the head, the first of its two rows.
TEST_P(SerpensNames, FindTheHalf)
{
    const auto table = data::constellationNameTable();
    const std::optional<ChartChoice> chart = chartNamed(GetParam().typed, table);
    ASSERT_TRUE(chart.has_value());
    EXPECT_EQ(table[static_cast<std::size_t>(chart->constellationRow)].japaneseName, GetParam().half);
}

INSTANTIATE_TEST_SUITE_P(Names, SerpensNames,
                         ::testing::Values(SerpensCase{"Latin", "Serpens", "へび（頭）"},
                                           SerpensCase{"Abbreviation", "SER", "へび（頭）"},
                                           SerpensCase{"JapaneseWithZa", "へび座", "へび（頭）"},
                                           SerpensCase{"Japanese", "へび", "へび（頭）"},
                                           SerpensCase{"Tail", "へび（尾）", "へび（尾）"}),
                         lumivex::testing::CaseName{});

TEST(ChartTitles, ReadAsOnThePage)
{
    const auto table = data::constellationNameTable();
    EXPECT_EQ(chartTitle(ChartChoice::overview(), table), "北天");
    EXPECT_EQ(chartTitle(*chartNamed("Ori", table), table), "オリオン座 Orion");
    EXPECT_EQ(chartTitle(*chartNamed("Serpens", table), table), "へび座（頭） Serpens");
    EXPECT_EQ(chartTitle(*chartNamed("Cru", table), table), "みなみじゅうじ座 Crux");
}

}  // namespace
}  // namespace lumivex::charts
