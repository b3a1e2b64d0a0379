/*
 * Feeds typed names to chartForName and checks both kinds of result: a chart with an empty
 * refusal, or a refusal with no chart. Accepted spellings are compared by table row, which rowOf
 * looks up at run time from an abbreviation and a kana name, so no row number is written here and
 * the table may be reordered. Refused names are checked against part of the reason given.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "render/chart_by_name.h"
#include "support/case_name.h"

namespace lumivex::render {
namespace {

// The constellation row with this abbreviation and kana name, read from the
// table itself; abbreviations and Latin names are the IAU's.
int rowOf(std::string_view abbreviation, std::string_view kanaName)
{
    const auto table = data::constellationNameTable();
    // Starts at 1 because row 0 is not counted as a constellation; a match is never looked for
    // there.
    for (std::size_t row = 1; row < table.size(); ++row) {
        // The abbreviation alone is not enough: Ser stands for two rows, へび（頭） and へび（尾）, and only
        // the kana name tells them apart.
        if (table[row].abbreviation == abbreviation && table[row].japaneseName == kanaName)
            return static_cast<int>(row);
    }
    // Records a failure without stopping the test, then returns -1, which no row index can equal.
    ADD_FAILURE() << "no row " << abbreviation;
    return -1;
}

struct ChartCase {
    const char* name;
    const char* typed;
    const char* abbreviation;  // "": the overview
    // Written as the table has it, so without 座 and, for Serpens, with the half in full-width
    // brackets.
    const char* kanaName;
};

class ChartNames : public ::testing::TestWithParam<ChartCase> {};

TEST_P(ChartNames, GiveTheConstellationsChart)
{
    const ChartCase& c = GetParam();
    const ChartLookup lookup = chartForName(c.typed);
    // Fatal, because the lines below dereference the chart; the refusal is printed to show why the
    // name was turned down.
    ASSERT_TRUE(lookup.chart.has_value()) << lookup.refusal;
    EXPECT_TRUE(lookup.refusal.empty());
    // An empty abbreviation marks the overview, which has no constellation row to compare, so the
    // case ends here.
    if (!*c.abbreviation) {
        EXPECT_TRUE(lookup.chart->isOverview());
        return;
    }
    EXPECT_EQ(lookup.chart->constellationRow, rowOf(c.abbreviation, c.kanaName));
}

// Every spelling the search field takes.
INSTANTIATE_TEST_SUITE_P(Names, ChartNames,
                         ::testing::Values(ChartCase{"OverviewWord", "overview", "", ""},
                                           ChartCase{"OverviewCapitals", "OVERVIEW", "", ""},
                                           ChartCase{"OverviewFullWidth", "ｏｖｅｒｖｉｅｗ", "", ""},
                                           ChartCase{"OverviewJapanese", "北天", "", ""},
                                           ChartCase{"AbbreviationUpper", "ORI", "Ori", "オリオン"},
                                           ChartCase{"AbbreviationLower", "uma", "UMa", "おおぐま"},
                                           ChartCase{"LatinName", "Orion", "Ori", "オリオン"},
                                           ChartCase{"LatinNameLower", "canis major", "CMa", "おおいぬ"},
                                           ChartCase{"Katakana", "オリオン", "Ori", "オリオン"},
                                           ChartCase{"KatakanaWithZa", "オリオン座", "Ori", "オリオン"},
                                           ChartCase{"Hiragana", "おりおん", "Ori", "オリオン"},
                                           ChartCase{"HalfWidthKatakana", "ｵﾘｵﾝ", "Ori", "オリオン"},
                                           ChartCase{"HalfWidthWithZa", "ｵﾘｵﾝ座", "Ori", "オリオン"},
                                           ChartCase{"KanjiGreatBear", "大熊座", "UMa", "おおぐま"},
                                           ChartCase{"KanjiSwan", "白鳥座", "Cyg", "はくちょう"},
                                           ChartCase{"SouthernHiragana", "みなみじゅうじ", "Cru",
                                                     "みなみじゅうじ"},
                                           ChartCase{"SerpensLatinIsTheHead", "Serpens", "Ser", "へび（頭）"},
                                           ChartCase{"SerpensPlainIsTheHead", "へび座", "Ser", "へび（頭）"},
                                           ChartCase{"SerpensTail", "へび（尾）", "Ser", "へび（尾）"}),
                         lumivex::testing::CaseName{});

struct RefusedCase {
    const char* name;
    const char* typed;
    // Matched anywhere in the refusal, so a case can give just the reason, or the reason followed
    // by the typed text it should repeat.
    const char* says;  // part of the refusal
};

class RefusedChartNames : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedChartNames, SayWhy)
{
    const ChartLookup lookup = chartForName(GetParam().typed);
    EXPECT_FALSE(lookup.chart.has_value());
    // find returns npos when the expected part is absent, and the whole refusal is then printed.
    EXPECT_NE(lookup.refusal.find(GetParam().says), std::string::npos) << lookup.refusal;
}

// Two reasons are kept apart. Text that matches nothing gets "その名前の星図はありません", and "Orio" shows
// that the beginning of a name is not enough. Names of a star, planet, asterism or deep-sky object
// are recognised but get "星座の名前ではありません". 座 is accepted after a name in the table above, yet alone
// it names nothing. The over-long case checks only the reason, not whether the typed text is
// repeated.
INSTANTIATE_TEST_SUITE_P(
    Names, RefusedChartNames,
    ::testing::Values(RefusedCase{"Empty", "", "その名前の星図はありません"},
                      RefusedCase{"ZaAlone", "座", "その名前の星図はありません"},
                      RefusedCase{"PartOfAName", "Orio", "その名前の星図はありません: Orio"},
                      RefusedCase{"Misspelt", "Oroin", "その名前の星図はありません: Oroin"},
                      RefusedCase{"TooLong",
                                  "オリオンオリオンオリオンオリオンオリオンオリオンオリオンオリオンオリオンオ"
                                  "リオンオリオンオリオンオリオン",
                                  "その名前の星図はありません"},
                      RefusedCase{"DeepSkyObject", "M42", "星座の名前ではありません"},
                      RefusedCase{"Star", "シリウス", "星座の名前ではありません"},
                      RefusedCase{"Asterism", "北斗七星", "星座の名前ではありません"},
                      RefusedCase{"Planet", "Jupiter", "星座の名前ではありません"}),
    lumivex::testing::CaseName{});

}  // namespace
}  // namespace lumivex::render
