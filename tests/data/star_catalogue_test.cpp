/*
 * Turns small catalogue texts into stars and counts, and checks both against values written out by
 * hand. Text goes through a block reader, tried at several block sizes that must agree, or through
 * the general CSV reader when the block reader gives it up. One suite puts a single record after a
 * fixed header and expects it to count as a star, as incomplete or as malformed. Another runs
 * whole files with three kinds of line end and checks star order, counts and the line of the first
 * malformed row.
 */
#include "data/star_catalogue.h"
#include "data/star_catalogue_blocks.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace lumivex::data {
namespace {

constexpr std::string_view kHeader = "HIP,Name,Const,Spectral,Vmag,RAdeg,DEdeg\n";

using Star = std::tuple<double, double, double>;  // magnitude, RA, Dec

// Keeps the catalogue's own order, so comparing two results also compares the order of the stars.
// The doubles are compared exactly, without a tolerance.
std::vector<Star> starsOf(const StarCatalogue& catalogue)
{
    std::vector<Star> stars;
    for (const CatalogueStar& star : catalogue.stars())
        stars.emplace_back(star.magnitude, star.raDeg, star.decDeg);
    return stars;
}

// Fed block by block as the file reader does; nothing for a text with
// quotes, which the reader hands to the general one.
std::optional<StarCatalogue> inBlocksOf(std::string_view text, std::size_t blockBytes)
{
    StarCatalogueBlocks blocks(blockBytes, text.size());
    // substr() shortens the last block: ten bytes in blocks of seven arrive as seven and then
    // three. An empty text never enters the loop and goes straight to finish(). A block size of
    // zero would loop for ever on any other text.
    for (std::size_t start = 0; start < text.size(); start += blockBytes) {
        const std::string_view block = text.substr(start, blockBytes);
        // Fetched anew for each block, because take() runs in between. std::copy checks no bounds,
        // so the span must have room for the whole block.
        const std::span<char> space = blocks.space();
        std::copy(block.begin(), block.end(), space.begin());
        // Told the bytes really copied, not blockBytes, so that a short last block does not count
        // stale space behind it.
        if (!blocks.take(block.size()))
            return std::nullopt;
    }
    // finish() is called on an rvalue, so blocks is used up here and must not be touched
    // afterwards.
    return std::move(blocks).finish();
}

using Counts = std::tuple<std::size_t, int, int, long>;

// Gathers the counts so that one comparison covers them all. The two middle values are both int,
// so swapping them would still compile; the order must stay the same as in Counts.
Counts countsOf(const StarCatalogue& catalogue)
{
    return {catalogue.rowCount(), catalogue.incompleteRows(), catalogue.malformedRows(),
            catalogue.firstMalformedLine()};
}

// As the window reads it: a text without quotes block by block, here in
// blocks of a byte (every boundary falls inside a field, between CR and LF,
// on a line end) and of other sizes, which must all give the same; a text
// with quotes through the general reader.
StarCatalogue catalogueOf(std::string_view text)
{
    // This result is the reference for the other block sizes, and a refusal here is what sends the
    // text to fromText().
    std::optional<StarCatalogue> byteByByte = inBlocksOf(text, 1);
    if (!byteByByte)
        return StarCatalogue::fromText(text);
    // The largest size exceeds every text in these tests, so there the whole text arrives as a
    // single block.
    constexpr std::size_t kOtherBlockBytes[] = {2, 3, 7, 64, 65'536};
    for (const std::size_t blockBytes : kOtherBlockBytes) {
        const std::optional<StarCatalogue> other = inBlocksOf(text, blockBytes);
        // An ASSERT macro needs a function returning void, so this one records the failure and
        // skips the size by hand before the optional is dereferenced.
        EXPECT_TRUE(other.has_value()) << blockBytes;
        if (!other)
            continue;
        EXPECT_EQ(countsOf(*other), countsOf(*byteByByte)) << "blocks of " << blockBytes << " bytes";
        EXPECT_EQ(starsOf(*other), starsOf(*byteByByte)) << "blocks of " << blockBytes << " bytes";
    }
    return std::move(*byteByByte);
}

// Through the general reader, as every file with quotes is read.
StarCatalogue generalCatalogueOf(std::string_view text)
{
    // Skips the choice made in catalogueOf(), so that text without quotes can be put through
    // CsvTable too.
    return StarCatalogue(CsvTable::parse(text));
}

TEST(StarCatalogue, HeaderOnlyGivesOneRowAndNoStars)
{
    const StarCatalogue catalogue = catalogueOf(kHeader);
    // The header counts as a row, so a file with one star has a row count of two.
    EXPECT_EQ(catalogue.rowCount(), 1u);
    EXPECT_TRUE(catalogue.stars().empty());
    EXPECT_EQ(catalogue.incompleteRows(), 0);
    EXPECT_EQ(catalogue.malformedRows(), 0);
    // Zero means that no row was malformed, as lines are numbered from 1.
    EXPECT_EQ(catalogue.firstMalformedLine(), 0);
}

TEST(StarCatalogue, HeaderIsNeverAStarEvenWhenItHoldsNumbers)
{
    // The first row would pass as the star 1.5, 10, 20 if it were sorted like the others; only the
    // second may come out.
    const StarCatalogue catalogue = catalogueOf("0,0,0,0,1.5,10,20\n1,a,b,c,2.5,30,40\n");
    EXPECT_EQ(starsOf(catalogue), (std::vector<Star>{{2.5, 30.0, 40.0}}));
}

TEST(StarCatalogue, EmptyFileHasNoRows)
{
    const StarCatalogue catalogue = catalogueOf("");
    EXPECT_EQ(catalogue.rowCount(), 0u);
    EXPECT_TRUE(catalogue.stars().empty());
    EXPECT_EQ(catalogue.malformedRows(), 0);
}

// The outcomes exclude each other: a row expected to have one must leave the counts of the others
// at zero.
enum class Outcome { Star, Incomplete, Malformed };

struct RowCase {
    const char* name;
    std::string row;  // one record after the header
    Outcome outcome;
    Star star{};  // when it is a star
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const RowCase& c, std::ostream* out)
{
    *out << c.name;
}

class CatalogueRowTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(CatalogueRowTest, SortsTheRowAndCountsIt)
{
    const RowCase& c = GetParam();
    // The added line end closes the record, so an empty row becomes a blank line and a row ending
    // in CR becomes a CR LF record.
    const std::string text = std::string(kHeader) + c.row + "\n";
    // Rows without quotes are read both ways; both must sort them alike.
    for (const StarCatalogue& catalogue : {catalogueOf(text), generalCatalogueOf(text)}) {
        ASSERT_EQ(catalogue.rowCount(), 2u);

        const bool isStar = c.outcome == Outcome::Star;
        EXPECT_EQ(starsOf(catalogue), isStar ? std::vector<Star>{c.star} : std::vector<Star>{});
        EXPECT_EQ(catalogue.incompleteRows(), c.outcome == Outcome::Incomplete ? 1 : 0);
        EXPECT_EQ(catalogue.malformedRows(), c.outcome == Outcome::Malformed ? 1 : 0);
        EXPECT_EQ(catalogue.firstMalformedLine(), c.outcome == Outcome::Malformed ? 2 : 0);
    }
}

// Magnitude, RA and Dec are fields five to seven, and later ones are ignored. In
// "1,a,b,c,5,3,10,20" the unquoted decimal comma therefore gives magnitude 5, RA 3 and Dec 10, and
// the 20 is dropped as an eighth field.
INSTANTIATE_TEST_SUITE_P(
    Stars, CatalogueRowTest,
    ::testing::Values(
        RowCase{"SevenFields",
                "32349,Sirius,CMa,A1V,-1.46,101.28,-16.71",
                Outcome::Star,
                {-1.46, 101.28, -16.71}},
        RowCase{"ExtraFieldsIgnored", "1,a,b,c,5.3,10.5,-20.25,x,y", Outcome::Star, {5.3, 10.5, -20.25}},
        RowCase{"EarlierFieldsNeedNotBeNumbers", "x,,,,4,5,6", Outcome::Star, {4.0, 5.0, 6.0}},
        RowCase{
            "QuotedCommaKeepsColumns", "1,\"Alpha, Beta\",b,c,2.5,30,40", Outcome::Star, {2.5, 30.0, 40.0}},
        RowCase{"QuotedNumbers", "1,a,b,c,\"0.5\",\"88.79\",\"7.41\"", Outcome::Star, {0.5, 88.79, 7.41}},
        RowCase{"BlanksAroundNumbers", "1,a,b,c, 5.3 ,10 , 20", Outcome::Star, {5.3, 10.0, 20.0}},
        RowCase{"PlusSignAndExponent", "1,a,b,c,+5.3e0,1.5e2,-2E1", Outcome::Star, {5.3, 150.0, -20.0}},
        RowCase{"CrLfRecordEnd", "1,a,b,c,3,4,5\r", Outcome::Star, {3.0, 4.0, 5.0}},
        RowCase{"UnquotedDecimalCommaShiftsColumns", "1,a,b,c,5,3,10,20", Outcome::Star, {5.0, 3.0, 10.0}}),
    testing::CaseName());

// A star without one of its values is left out without complaint.
INSTANTIATE_TEST_SUITE_P(
    Incomplete, CatalogueRowTest,
    ::testing::Values(RowCase{"MagnitudeEmpty", "1,a,b,c,,10,20", Outcome::Incomplete},
                      RowCase{"RaEmpty", "1,a,b,c,5,,20", Outcome::Incomplete},
                      RowCase{"DecEmptyAsLastField", "1,a,b,c,5,10,", Outcome::Incomplete},
                      RowCase{"AllThreeEmpty", "1,a,b,c,,,", Outcome::Incomplete},
                      RowCase{"EmptyQuotedMagnitude", "1,a,b,c,\"\",10,20", Outcome::Incomplete},
                      RowCase{"OnlyCommas", ",,,,,,", Outcome::Incomplete},
                      RowCase{"EmptyFieldCountsBeforeBadNumber", "1,a,b,c,abc,,20", Outcome::Incomplete}),
    testing::CaseName());

// An empty field makes a row incomplete, but a field holding just a blank makes it malformed. Text
// that parses is not enough: nan, inf and 1e999, which is too large for a double, are refused as
// well. The quoted "5,3" stays a single field and is not a number as a whole.
INSTANTIATE_TEST_SUITE_P(
    Malformed, CatalogueRowTest,
    ::testing::Values(RowCase{"BlankLine", "", Outcome::Malformed},
                      RowCase{"SixFields", "1,a,b,c,5,10", Outcome::Malformed},
                      RowCase{"OneField", "1", Outcome::Malformed},
                      RowCase{"BlankMagnitudeIsNotEmpty", "1,a,b,c, ,10,20", Outcome::Malformed},
                      RowCase{"WordForMagnitude", "1,a,b,c,abc,10,20", Outcome::Malformed},
                      RowCase{"WordForRa", "1,a,b,c,5,ten,20", Outcome::Malformed},
                      RowCase{"WordForDec", "1,a,b,c,5,10,north", Outcome::Malformed},
                      RowCase{"NotANumber", "1,a,b,c,nan,10,20", Outcome::Malformed},
                      RowCase{"Infinity", "1,a,b,c,5,inf,20", Outcome::Malformed},
                      RowCase{"Overflow", "1,a,b,c,5,10,1e999", Outcome::Malformed},
                      RowCase{"DecimalComma", "1,a,b,c,\"5,3\",10,20", Outcome::Malformed}),
    testing::CaseName());

struct LineEndCase {
    const char* name;
    const char* lineEnd;
};

void PrintTo(const LineEndCase& c, std::ostream* out)
{
    *out << c.name;
}

class CatalogueFileTest : public ::testing::TestWithParam<LineEndCase> {};

// Replaces line ends inside quoted fields too. The text must use LF alone, as an existing CR would
// be kept: with CR LF asked for, "a\r\n" would become "a\r\r\n".
std::string withLineEnds(std::string_view text, std::string_view lineEnd)
{
    std::string out;
    for (const char c : text) {
        if (c == '\n')
            out += lineEnd;
        else
            out += c;
    }
    return out;
}

TEST_P(CatalogueFileTest, KeepsStarsInFileOrderAndReportsTheFirstMalformedLine)
{
    // The quoted name spans three lines, so the first malformed row (row 4)
    // starts on line 7 of the file.
    const std::string text = withLineEnds(
        "HIP,Name,Const,Spectral,Vmag,RAdeg,DEdeg\n"               // line 1, row 0
        "1,Polaris,UMi,F7,1.97,37.95,89.26\n"                      // line 2, row 1
        "2,\"Vega\nthe weaver\nstar\",Lyr,A0,0.03,279.23,38.78\n"  // lines 3-5, row 2
        "3,NoMagnitude,Lyr,A0,,279.23,38.78\n"                     // line 6, row 3
        "4,Bad,Lyr,A0,bright,279.23,38.78\n"                       // line 7, row 4
        "\n"                                                       // line 8, row 5
        "5,Deneb,Cyg,A2,1.25,310.36,45.28\n"                       // line 9, row 6
        "6,Short,Cyg\n",                                           // line 10, row 7
        GetParam().lineEnd);
    const StarCatalogue catalogue = catalogueOf(text);

    EXPECT_EQ(catalogue.rowCount(), 8u);
    // Row 2, field 1: the quotes are gone, but the line ends within the field stay as the file has
    // them and are not turned into LF.
    EXPECT_EQ(CsvTable::parse(text)[2][1], withLineEnds("Vega\nthe weaver\nstar", GetParam().lineEnd));
    EXPECT_EQ(starsOf(catalogue),
              (std::vector<Star>{{1.97, 37.95, 89.26}, {0.03, 279.23, 38.78}, {1.25, 310.36, 45.28}}));
    EXPECT_EQ(catalogue.incompleteRows(), 1);
    // Rows 4, 5 and 7: a word for the magnitude, a blank line and too few fields.
    EXPECT_EQ(catalogue.malformedRows(), 3);
    EXPECT_EQ(catalogue.firstMalformedLine(), 7);
}

// Without quotes every record is one line: the file is read without the
// general reader, and the last record needs no line end.
TEST_P(CatalogueFileTest, UnquotedFileKeepsStarsInFileOrderAndCountsEveryRecord)
{
    const std::string text = withLineEnds(
        "HIP,Name,Const,Spectral,Vmag,RAdeg,DEdeg\n"  // line 1, row 0
        "1,Polaris,UMi,F7,1.97,37.95,89.26\n"         // line 2, row 1
        "3,NoMagnitude,Lyr,A0,,279.23,38.78\n"        // line 3, row 2
        "4,Bad,Lyr,A0,bright,279.23,38.78\n"          // line 4, row 3
        "\n"                                          // line 5, row 4
        "5,Deneb,Cyg,A2,1.25,310.36,45.28,x,y,z\n"    // line 6, row 5
        "6,Short,Cyg\n"                               // line 7, row 6
        "7,Altair,Aql,A7,0.77,297.70,8.87",           // line 8, row 7, no line end
        GetParam().lineEnd);
    const StarCatalogue catalogue = catalogueOf(text);

    EXPECT_EQ(catalogue.rowCount(), 8u);
    EXPECT_EQ(starsOf(catalogue),
              (std::vector<Star>{{1.97, 37.95, 89.26}, {1.25, 310.36, 45.28}, {0.77, 297.70, 8.87}}));
    EXPECT_EQ(catalogue.incompleteRows(), 1);
    EXPECT_EQ(catalogue.malformedRows(), 3);
    EXPECT_EQ(catalogue.firstMalformedLine(), 4);
}

INSTANTIATE_TEST_SUITE_P(LineEnds, CatalogueFileTest,
                         ::testing::Values(LineEndCase{"Lf", "\n"}, LineEndCase{"CrLf", "\r\n"},
                                           LineEndCase{"Cr", "\r"}),
                         testing::CaseName());

TEST(StarCatalogue, BlankLineAtTheEndIsAMalformedRowOnItsOwnLine)
{
    std::string text(kHeader);
    // The first line end closes the star's record and the second closes an empty one, hence three
    // rows. A single line end at the end of the text adds no row.
    text += "1,a,b,c,3,4,5\n\n";
    const StarCatalogue catalogue = catalogueOf(text);
    EXPECT_EQ(catalogue.rowCount(), 3u);
    EXPECT_EQ(catalogue.stars().size(), 1u);
    EXPECT_EQ(catalogue.malformedRows(), 1);
    EXPECT_EQ(catalogue.firstMalformedLine(), 3);
}

}  // namespace
}  // namespace lumivex::data
