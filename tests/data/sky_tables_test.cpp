/*
 * Pins the content of the built-in sky tables: constellations, two deep-sky tables and star names.
 * Each is a span whose row 0 is empty, which is why the loops start at row 1. The tests check
 * sizes, spell out some rows in full and apply rules to the rest. The deep-sky data is also
 * checked against itself: the Messier table has to repeat rows of the NGC table, picture names are
 * worked out again from designations, and the coordinate texts are read and compared with the plot
 * columns. Adding or changing a row usually means updating the counts here as well.
 */
#include "data/sky_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace lumivex::data {
namespace {

using Col = DeepSkyRecord::Column;

// Meant for the ASCII abbreviations. The lambda takes unsigned char because std::tolower is
// undefined for negative values, which a plain char can hold.
std::string lower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// regex_match has to cover the whole text, so the patterns need no anchors. It works on bytes,
// which matters for the multi-byte signs in the Dec pattern.
bool matches(std::string_view text, const std::regex& pattern)
{
    return std::regex_match(text.begin(), text.end(), pattern);
}

// The size test comes first: with a shorter text the subtraction would wrap and substr would
// throw.
bool endsWith(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Skips row 0, so an empty designation finds nothing. The result points into the table, or is null
// when no row matches.
const DeepSkyRecord* findRecord(std::span<const DeepSkyRecord> table, std::string_view designation)
{
    for (std::size_t row = 1; row < table.size(); ++row) {
        if (table[row][Col::Designation] == designation)
            return &table[row];
    }
    return nullptr;
}

// The picture file name, computed from the designation.
std::string expectedPicture(std::string_view designation)
{
    // NGC numbers are used as they stand and M numbers are padded to three digits: NGC253 gives
    // ngc253_icon.jpg, M1 gives M001_icon.jpg.
    if (designation.substr(0, 3) == "NGC") {
        std::string number(designation.substr(3));
        if (number == "2238")
            number = "2237";  // NGC2238 shows the picture of NGC2237
        return "ngc" + number + "_icon.jpg";
    }
    // std::stoi throws when no digit follows the first letter, so a designation of another form
    // ends the test with an exception.
    const int number = std::stoi(std::string(designation.substr(1)));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "M%03d_icon.jpg", number);
    return buffer;
}

// ---------------------------------------------------------------------------
// Constellation table

TEST(ConstellationNameTable, HasNinetyRowsAndAnEmptyRowZero)
{
    const auto table = constellationNameTable();
    // ASSERT, since the rows below are read by index: one empty row and 89 entries.
    ASSERT_EQ(table.size(), 90u);
    EXPECT_EQ(table[0].number, 0);
    EXPECT_TRUE(table[0].abbreviation.empty());
    EXPECT_TRUE(table[0].latinName.empty());
    EXPECT_TRUE(table[0].japaneseName.empty());
    EXPECT_EQ(table[0].labelRaDeg, 0.0);
    EXPECT_EQ(table[0].labelDecDeg, 0);
}

TEST(ConstellationNameTable, TellingRows)
{
    struct Expected {
        std::size_t row;
        int number;
        std::string_view abbreviation;
        std::string_view latinName;
        std::string_view japaneseName;
        double labelRa;
        int labelDec;
    };
    // The samples include both sides of the place where row and number part: Serpens takes rows 74
    // and 75, numbered 74 and 742, and from Sextans on the number is one less than the row.
    const Expected expected[] = {
        {1, 1, "And", "Andromeda", "アンドロメダ", 4.0, 30},
        {9, 9, "Boo", "Bootes", "うしかい", 218.75, 30},
        {19, 19, "Cir", "Circinus", "コンパス", 222.5, -63},
        {20, 20, "CMa", "Canis Major", "おおいぬ", 100.0, -24},
        {28, 28, "Cru", "Crux", "みなみじゅうじ", 185.0, -60},
        {33, 33, "Dor", "Dorado", "かじき", 75.0, -60},
        {58, 58, "Oct", "Octans", "はちぶんぎ", 315.0, -87},
        {60, 60, "Ori", "Orion", "オリオン", 80.0, 3},
        {74, 74, "Ser", "Serpens", "へび（頭）", 233.75, 11},
        {75, 742, "Ser", "Serpens", "へび（尾）", 270.0, -5},
        {76, 75, "Sex", "Sextans", "ろくぶんぎ", 152.5, -1},
        {83, 82, "Tuc", "Tucana", "きょしちょう", 356.25, -68},
        {85, 84, "UMi", "Ursa Minor", "こぐま", 250.0, 75},
        {89, 88, "Vul", "Vulpecula", "こぎつね", 302.5, 25},
    };
    const auto table = constellationNameTable();
    for (const auto& e : expected) {
        SCOPED_TRACE(e.row);
        const auto& row = table[e.row];
        EXPECT_EQ(row.number, e.number);
        EXPECT_EQ(row.abbreviation, e.abbreviation);
        EXPECT_EQ(row.latinName, e.latinName);
        EXPECT_EQ(row.japaneseName, e.japaneseName);
        // Exact comparison holds because the label positions are quarter degrees, which a double
        // stores without rounding.
        EXPECT_EQ(row.labelRaDeg, e.labelRa);
        EXPECT_EQ(row.labelDecDeg, e.labelDec);
    }
}

TEST(ConstellationNameTable, NumbersFollowThePositionExceptTheSerpensTail)
{
    const auto table = constellationNameTable();
    for (std::size_t row = 1; row < table.size(); ++row) {
        SCOPED_TRACE(row);
        const int position = static_cast<int>(row);
        // Row 74 gives 74, row 75 gives 742, row 76 gives 75 and the last row, 89, gives 88.
        const int expected = row < 75 ? position : row == 75 ? 742 : position - 1;
        EXPECT_EQ(table[row].number, expected);
    }
}

TEST(ConstellationNameTable, RowsAreSortedByAbbreviationWithoutRegardToCase)
{
    const auto table = constellationNameTable();
    // Starts at 2 so that the empty row is not compared.
    for (std::size_t row = 2; row < table.size(); ++row) {
        SCOPED_TRACE(row);
        // Case has to be dropped: Cir stands before CMa in the table, but in byte order the
        // capital M would sort ahead of the small i.
        const std::string before = lower(table[row - 1].abbreviation);
        const std::string here = lower(table[row].abbreviation);
        // The one place where neighbours may be equal; elsewhere the strict comparison also rules
        // out duplicates.
        if (row == 75)
            EXPECT_EQ(before, here);  // the tail of Serpens follows its head
        else
            EXPECT_LT(before, here);
    }
}

TEST(ConstellationNameTable, FieldFormats)
{
    const std::regex abbreviation("[A-Z][A-Za-z]{2}");
    // One or two capitalised words in plain ASCII letters, such as Orion or Canis Major.
    const std::regex latin("[A-Z][a-z]+( [A-Z][a-z]+)?");
    const auto table = constellationNameTable();
    int wholeRa = 0;
    int southOfMinus60 = 0;
    for (std::size_t row = 1; row < table.size(); ++row) {
        SCOPED_TRACE(row);
        const auto& r = table[row];
        EXPECT_TRUE(matches(r.abbreviation, abbreviation)) << r.abbreviation;
        EXPECT_TRUE(matches(r.latinName, latin)) << r.latinName;
        EXPECT_FALSE(r.japaneseName.empty());
        EXPECT_EQ(r.japaneseName.find(' '), std::string_view::npos);
        EXPECT_GE(r.labelRaDeg, 4.0);
        EXPECT_LE(r.labelRaDeg, 356.25);
        // Four times a multiple of 0.25 is a whole number: 218.75 gives 875. The cast cuts off any
        // fraction, so the comparison fails for other values.
        const double quarters = r.labelRaDeg * 4.0;
        EXPECT_EQ(quarters, static_cast<double>(static_cast<long>(quarters)));
        if (r.labelRaDeg == static_cast<double>(static_cast<long>(r.labelRaDeg)))
            ++wholeRa;
        EXPECT_GE(r.labelDecDeg, -87);
        EXPECT_LE(r.labelDecDeg, 75);
        // Strictly south: labels at -60, such as those of Crux and Dorado, are not counted.
        if (r.labelDecDeg < -60)
            ++southOfMinus60;
    }
    // The two totals catch a changed label that still lies in range and on a quarter degree.
    EXPECT_EQ(wholeRa, 49);
    EXPECT_EQ(southOfMinus60, 13);
}

TEST(ConstellationNameTable, AbbreviationsAreDistinctButForSerpens)
{
    const auto table = constellationNameTable();
    std::set<std::string_view> abbreviations;
    std::set<std::string_view> japaneseNames;
    for (std::size_t row = 1; row < table.size(); ++row) {
        abbreviations.insert(table[row].abbreviation);
        japaneseNames.insert(table[row].japaneseName);
    }
    // 89 rows but 88 abbreviations, as both parts of Serpens are "Ser"; their Japanese names
    // differ by the head or tail mark, so all 89 are distinct.
    EXPECT_EQ(abbreviations.size(), 88u);
    EXPECT_EQ(japaneseNames.size(), 89u);
}

// ---------------------------------------------------------------------------
// Deep-sky tables

TEST(DeepSkyTables, CountsAndEmptyRowZero)
{
    const auto ngc = ngcTable();
    const auto messier = messierTable();
    // 117 is the empty row, 110 Messier objects and 6 NGC objects; 28 is the empty row and 27
    // chosen objects.
    ASSERT_EQ(ngc.size(), 117u);
    ASSERT_EQ(messier.size(), 28u);
    for (int column = 0; column < 10; ++column) {
        EXPECT_TRUE(ngc[0][column].empty()) << column;
        EXPECT_TRUE(messier[0][column].empty()) << column;
    }
}

// GCC 12 at -O3 sees "M" + std::to_string(...) (a literal put in front of a
// temporary string) overlap itself inside std::string and fails the Release
// build under -Werror: a false positive, GCC bug 105651.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
TEST(DeepSkyTables, NgcRowsHoldTheMessierObjectsThenSixNgcObjects)
{
    const auto ngc = ngcTable();
    ASSERT_EQ(ngc.size(), 117u);
    // For these rows the index is the Messier number. Other tests here depend on that when they
    // take ngc[42] for M42 or ngc[77] for M77.
    for (std::size_t row = 1; row <= 110; ++row)
        EXPECT_EQ(ngc[row][Col::Designation], "M" + std::to_string(row));
    const std::string_view tail[] = {"NGC253", "NGC1499", "NGC2024", "NGC2238", "NGC3242", "NGC4565"};
    // Fills rows 111 to 116, so NGC2238, the fourth name, is in row 114.
    for (std::size_t i = 0; i < std::size(tail); ++i)
        EXPECT_EQ(ngc[111 + i][Col::Designation], tail[i]);
}
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic pop
#endif

TEST(DeepSkyTables, M42FullRecord)
{
    const auto ngc = ngcTable();
    // Spells out all ten columns, so a swap of two columns in the table or in the enum shows up
    // here.
    const DeepSkyRecord& m42 = ngc[42];
    EXPECT_EQ(m42[Col::Designation], "M42");
    EXPECT_EQ(m42[Col::Magnitude], "4.0");
    EXPECT_EQ(m42[Col::ObjectType], "散光星雲");
    EXPECT_EQ(m42[Col::Constellation], "オリオン座");
    EXPECT_EQ(m42[Col::Nickname], "(オリオン大星雲)");
    EXPECT_EQ(m42[Col::PlotRa], "83.8");
    EXPECT_EQ(m42[Col::PlotDec], "-5.9");
    EXPECT_EQ(m42[Col::RaText], "05h 35m 16.5s");
    EXPECT_EQ(m42[Col::DecText], "-05°23′23″");
    EXPECT_EQ(m42[Col::PictureFile], "M042_icon.jpg");
}

TEST(DeepSkyTables, TellingValues)
{
    const auto ngc = ngcTable();
    // An unknown magnitude is written in two ways: one space in these three Messier rows, an empty
    // text in the three NGC rows below. Code that looks for a blank has to accept both.
    for (std::string_view d : {"M40", "M91", "M102"})
        EXPECT_EQ((*findRecord(ngc, d))[Col::Magnitude], " ") << d;
    for (std::string_view d : {"NGC1499", "NGC2024", "NGC2238"})
        EXPECT_EQ((*findRecord(ngc, d))[Col::Magnitude], "") << d;

    // 48 arcseconds are about 0.013 degrees and round to zero, but the minus sign is kept in the
    // text so that it agrees with the Dec text.
    EXPECT_EQ(ngc[77][Col::PlotDec], "-0.0");
    EXPECT_EQ(ngc[77][Col::DecText], "-00°00′48″");

    const DeepSkyRecord& ngc2238 = ngc[114];
    EXPECT_EQ(ngc2238[Col::Designation], "NGC2238");
    // The only RA text with one digit for the seconds; TextFormats makes an exception for it.
    EXPECT_EQ(ngc2238[Col::RaText], "06h 32m 3.0s");
    EXPECT_EQ(ngc2238[Col::RaText].substr(0, 7), "06h 32m");
    // Shows the picture of another object, the one case that expectedPicture treats by name.
    EXPECT_EQ(ngc2238[Col::PictureFile], "ngc2237_icon.jpg");
    EXPECT_EQ(ngc2238[Col::Nickname], "(ばら星雲)");

    EXPECT_EQ(ngc[1][Col::PictureFile], "M001_icon.jpg");
    EXPECT_EQ(ngc[110][Col::PictureFile], "M110_icon.jpg");
    EXPECT_EQ(ngc[111][Col::PictureFile], "ngc253_icon.jpg");
    EXPECT_EQ(ngc[40][Col::ObjectType], "二重星");
    EXPECT_EQ(ngc[73][Col::ObjectType], "星");
    EXPECT_EQ(ngc[1][Col::ObjectType], "超新星残骸");
}

TEST(DeepSkyTables, PictureFileFollowsTheRuleInEveryRow)
{
    for (auto table : {ngcTable(), messierTable()}) {
        for (std::size_t row = 1; row < table.size(); ++row) {
            const auto& r = table[row];
            EXPECT_EQ(r[Col::PictureFile], expectedPicture(r[Col::Designation])) << r[Col::Designation];
        }
    }
}

TEST(DeepSkyTables, MessierRowsEqualTheNgcRowsOfTheSameDesignation)
{
    const std::string_view featured[] = {"M1",  "M8",  "M11", "M13", "M15", "M16", "M17",  "M20",  "M27",
                                         "M31", "M33", "M35", "M42", "M44", "M45", "M51",  "M57",  "M63",
                                         "M64", "M81", "M82", "M83", "M87", "M97", "M101", "M104", "M110"};
    const auto messier = messierTable();
    const auto ngc = ngcTable();
    // The extra one is the empty row 0, which is also why row r is compared with featured[r - 1].
    ASSERT_EQ(messier.size(), std::size(featured) + 1);
    for (std::size_t row = 1; row < messier.size(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(messier[row][Col::Designation], featured[row - 1]);
        const DeepSkyRecord* same = findRecord(ngc, messier[row][Col::Designation]);
        // Stops before the null pointer is read when a designation has no NGC row.
        ASSERT_NE(same, nullptr);
        // Compares all columns at once: a correction to an object that is in both tables has to be
        // made in both.
        EXPECT_EQ(messier[row].fields, same->fields);
    }
    // Both are in the NGC table, so this shows that the short table leaves them out, not that the
    // names are unknown.
    EXPECT_EQ(findRecord(messier, "M40"), nullptr);
    EXPECT_EQ(findRecord(messier, "M102"), nullptr);
}

TEST(DeepSkyTables, TypeWordCounts)
{
    // The counts add up to 116, the number of rows after the empty one, so no row can have a type
    // outside this list.
    const std::vector<std::pair<std::string_view, int>> expected = {
        {"超新星残骸", 1}, {"球状星団", 29}, {"散開星団", 27}, {"散光星雲", 10},
        {"惑星状星雲", 5}, {"系外銀河", 42}, {"二重星", 1},    {"星", 1},
    };
    std::map<std::string_view, int> counts;
    const auto ngc = ngcTable();
    for (std::size_t row = 1; row < ngc.size(); ++row)
        ++counts[ngc[row][Col::ObjectType]];
    // Has to come before the loop: operator[] adds a missing type with count 0 and would change
    // the size.
    EXPECT_EQ(counts.size(), expected.size());
    for (const auto& [type, count] : expected)
        EXPECT_EQ(counts[type], count) << type;
}

TEST(DeepSkyTables, ConstellationNames)
{
    std::map<std::string_view, int> counts;
    const auto ngc = ngcTable();
    for (std::size_t row = 1; row < ngc.size(); ++row) {
        const auto name = ngc[row][Col::Constellation];
        EXPECT_TRUE(endsWith(name, "座")) << name;
        // The ending alone is not a name: something has to stand before it. Both sizes are in
        // bytes.
        EXPECT_GT(name.size(), std::string_view("座").size()) << name;
        ++counts[name];
    }
    // Checked before the lookups below, which would insert a name that is not there and raise the
    // size.
    EXPECT_EQ(counts.size(), 36u);
    EXPECT_EQ(counts["いて座"], 15);
    EXPECT_EQ(counts["おとめ座"], 11);
    EXPECT_EQ(counts["かみのけ座"], 9);
    EXPECT_EQ(counts["おおぐま座"], 7);
    EXPECT_EQ(counts["へびつかい座"], 7);
    EXPECT_EQ(counts["カシオペア座"], 2);
}

TEST(DeepSkyTables, Nicknames)
{
    const auto ngc = ngcTable();
    int withNickname = 0;
    for (std::size_t row = 1; row < ngc.size(); ++row) {
        const auto nickname = ngc[row][Col::Nickname];
        // Also keeps front() and back() from being called on an empty text.
        if (nickname.empty())
            continue;
        ++withNickname;
        // The brackets are ASCII, so looking at one byte at each end is enough even around
        // Japanese text.
        EXPECT_EQ(nickname.front(), '(') << nickname;
        EXPECT_EQ(nickname.back(), ')') << nickname;
    }
    EXPECT_EQ(withNickname, 31);
    EXPECT_EQ(ngc[45][Col::Nickname], "(プレアデス星団・すばる)");
    EXPECT_EQ(ngc[40][Col::Nickname], "(誤記録?)");
    EXPECT_EQ(ngc[102][Col::Nickname], "(誤記録?)");
    EXPECT_EQ(ngc[91][Col::Nickname], "(NGC4548?)");
    EXPECT_EQ(ngc[2][Col::Nickname], "");
}

TEST(DeepSkyTables, TextFormats)
{
    const std::regex magnitude(R"(\d{1,2}\.\d)");
    const std::regex plotRa(R"(\d{1,3}\.\d)");
    const std::regex plotDec(R"(-?\d{1,2}\.\d)");
    const std::regex raText(R"(\d{2}h \d{2}m \d{2}\.\ds)");
    const std::regex raTextOneDigitSeconds(R"(\d{2}h \d{2}m \d\.\ds)");
    const std::regex decText("[+-]\\d{2}\u00b0\\d{2}\u2032\\d{2}\u2033");
    const auto ngc = ngcTable();
    int blankMagnitudes = 0;
    for (std::size_t row = 1; row < ngc.size(); ++row) {
        const auto& r = ngc[row];
        SCOPED_TRACE(std::string(r[Col::Designation]));
        const auto mag = r[Col::Magnitude];
        // Accepts both spellings of an unknown magnitude; the total of 6 is the three rows with a
        // space plus the three empty ones.
        if (mag == " " || mag.empty())
            ++blankMagnitudes;
        else
            EXPECT_TRUE(matches(mag, magnitude)) << mag;
        EXPECT_TRUE(matches(r[Col::PlotRa], plotRa)) << r[Col::PlotRa];
        EXPECT_TRUE(matches(r[Col::PlotDec], plotDec)) << r[Col::PlotDec];
        // The exception is tied to the designation, so one-digit seconds in another row fail.
        if (r[Col::Designation] == "NGC2238")
            EXPECT_TRUE(matches(r[Col::RaText], raTextOneDigitSeconds)) << r[Col::RaText];
        else
            EXPECT_TRUE(matches(r[Col::RaText], raText)) << r[Col::RaText];
        EXPECT_TRUE(matches(r[Col::DecText], decText)) << r[Col::DecText];

        // Plot RA/Dec lie in range, and the sign of the Dec text agrees.
        const double ra = std::stod(std::string(r[Col::PlotRa]));
        const double dec = std::stod(std::string(r[Col::PlotDec]));
        EXPECT_GE(ra, 0.0);
        // 360 itself is excluded, as it is the same direction as 0.
        EXPECT_LT(ra, 360.0);
        EXPECT_GE(dec, -90.0);
        EXPECT_LE(dec, 90.0);
        // Compares the sign characters and not the numbers, since M77 plots at "-0.0" and -0.0 < 0
        // is false.
        EXPECT_EQ(r[Col::PlotDec].front() == '-', r[Col::DecText].front() == '-');
    }
    EXPECT_EQ(blankMagnitudes, 6);
}

// The RA and Dec texts read to the arcsecond; a text that does not read gives none.
TEST(DeepSkyTables, ExactPositionReadsTheCoordinateTexts)
{
    // Sets only the two texts that the cases vary; the other columns stay as a new record has
    // them.
    auto record = [](std::string_view ra, std::string_view dec) {
        DeepSkyRecord r;
        r.fields[Col::RaText] = ra;
        r.fields[Col::DecText] = dec;
        return r;
    };
    struct Case {
        const char* name;
        DeepSkyRecord record;
        // Whether a position is expected; when false, the two numbers after it are not looked at.
        bool reads;
        double raDeg, decDeg;
    };
    // RA in hours times 15 gives degrees: 6h 28m 0.5s is 90 + 7 + 0.0020833 = 97.0020833. A Dec
    // without a sign and minutes above 59 are refused, not guessed at or carried over.
    const Case cases[] = {
        // 5h 35m 16.5s = 83.81875 deg; 5 deg 23' 23" = 5.389722 deg.
        {"M42", record("05h 35m 16.5s", "-05°23′23″"), true, 83.81875, -5.3897222},
        {"one-digit seconds", record("06h 28m 0.5s", "+05°02′03″"), true, 97.0020833, 5.0341667},
        {"near the pole", record("23h 59m 59.9s", "+89°59′59″"), true, 359.9995833, 89.9997222},
        {"no sign", record("05h 35m 16.5s", "05°23′23″"), false, 0, 0},
        {"minutes past 59", record("05h 61m 16.5s", "-05°23′23″"), false, 0, 0},
        {"empty", record("", ""), false, 0, 0},
    };
    for (const Case& c : cases) {
        const std::optional<PlotPosition> at = exactPosition(c.record);
        // Works in both directions: a good text that gives nothing fails, and so does a bad text
        // that gives a position.
        ASSERT_EQ(at.has_value(), c.reads) << c.name;
        if (!at)
            continue;
        // The expected values are rounded to about seven decimals, so the tolerance sits just
        // above that rounding and far below an arcsecond, about 0.00028 degrees.
        EXPECT_NEAR(at->raDeg, c.raDeg, 1e-6) << c.name;
        EXPECT_NEAR(at->decDeg, c.decDeg, 1e-6) << c.name;
    }
    // Every row of both tables reads, within a degree of where it is plotted.
    for (const auto table : {ngcTable(), messierTable()}) {
        for (std::size_t row = 1; row < table.size(); ++row) {
            const std::optional<PlotPosition> exact = exactPosition(table[row]);
            const std::optional<PlotPosition> plotted = plotPosition(table[row]);
            ASSERT_TRUE(exact && plotted) << table[row][Col::Designation];
            // The bound is loose because the plot column can be well off the text: M42 reads as
            // -5.39 but plots at -5.9, about half a degree apart.
            EXPECT_NEAR(exact->decDeg, plotted->decDeg, 1.0) << table[row][Col::Designation];
        }
    }
}

// ---------------------------------------------------------------------------
// Star-name table

TEST(StarNameTable, CountsAndEmptyRowZero)
{
    const auto table = starNameTable();
    // The empty row and 32 stars; the fixed row numbers in the tests below rely on this order.
    ASSERT_EQ(table.size(), 33u);
    EXPECT_TRUE(table[0].name.empty());
    EXPECT_EQ(table[0].raDeg, 0.0);
    EXPECT_EQ(table[0].decDeg, 0.0);
}

TEST(StarNameTable, TellingRows)
{
    const auto table = starNameTable();
    EXPECT_EQ(table[1].name, "アルゲニブ");
    // Exact equality is intended: the same decimal digits always give the same double, so a lost
    // digit in the table would show.
    EXPECT_EQ(table[1].raDeg, 3.30916666666667);
    EXPECT_EQ(table[1].decDeg, 15.1835833333333);
    EXPECT_EQ(table[12].name, "シリウス");
    EXPECT_EQ(table[12].raDeg, 101.287083333333);
    EXPECT_EQ(table[12].decDeg, -16.7161111111111);
    EXPECT_EQ(table[14].name, "プロキオン");
    EXPECT_EQ(table[14].decDeg, 5.225);
    // The trailing space belongs to the name as stored, and a comparison without it fails.
    EXPECT_EQ(table[32].name, "アルカイド ");
    EXPECT_EQ(table[32].raDeg, 206.885);
    EXPECT_EQ(table[32].decDeg, 49.3132777777778);
}

TEST(StarNameTable, ExactlyThreeNamesEndInOneSpace)
{
    const auto table = starNameTable();
    std::vector<std::size_t> rowsWithSpace;
    for (std::size_t row = 1; row < table.size(); ++row) {
        const auto name = table[row].name;
        ASSERT_FALSE(name.empty()) << row;
        const auto space = name.find(' ');
        if (space == std::string_view::npos)
            continue;
        rowsWithSpace.push_back(row);
        // `space` is the first one found, so when it is the last byte there can be no other before
        // it.
        EXPECT_EQ(space, name.size() - 1) << row;  // one trailing space, no other
        EXPECT_NE(name[name.size() - 2], ' ') << row;
    }
    // Pins which rows have the space; trimming the table or adding another such name fails here.
    EXPECT_EQ(rowsWithSpace, (std::vector<std::size_t>{27, 28, 32}));
    EXPECT_EQ(table[27].name, "メラク ");
    EXPECT_EQ(table[28].name, "フェクダ ");
    EXPECT_EQ(table[32].name, "アルカイド ");
}

TEST(StarNameTable, PositionsInRange)
{
    const auto table = starNameTable();
    for (std::size_t row = 1; row < table.size(); ++row) {
        SCOPED_TRACE(row);
        // The bounds are strict, so a row left at zero by mistake fails here although 0 is a
        // possible RA.
        EXPECT_GT(table[row].raDeg, 0.0);
        EXPECT_LT(table[row].raDeg, 360.0);
        EXPECT_GT(table[row].decDeg, -90.0);
        EXPECT_LT(table[row].decDeg, 90.0);
    }
}

}  // namespace
}  // namespace lumivex::data
