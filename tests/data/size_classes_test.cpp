/*
 * Checks the two tables that give a star's dot size by magnitude, and the lookups on them:
 * sizeClassRow finds the row, dotDiameterPx the diameter. Two tests pin the full tables, a
 * parameterised one probes chosen magnitudes, and the last works out the bounds of the bands from
 * the row number. Row 0 is an empty row, so the class with code k sits in row k + 2, from code -1
 * in row 1 upwards.
 */
#include "data/size_classes.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace lumivex::data {
namespace {

using ClassRow = std::tuple<int, int, std::string>;  // code, diameter, band text

// Tuples of plain values compare with == and print readably when a table differs.
std::vector<ClassRow> rowsOf(std::span<const SizeClass> table)
{
    std::vector<ClassRow> rows;
    for (const SizeClass& sizeClass : table)
        rows.emplace_back(sizeClass.code, sizeClass.diameterPx, std::string(sizeClass.band));
    return rows;
}

TEST(SizeClasses, OverviewTableHoldsSevenClassesAfterAnEmptyRow)
{
    // The empty row and the class of magnitude 0 both carry code 0, so a code alone does not
    // identify a row.
    const std::vector<ClassRow> expected{
        {0, 0, ""},           {-1, 10, "m<-0.5"},   {0, 8, "-0.5<=m<0.5"}, {1, 8, "0.5<=m<1.5"},
        {2, 6, "1.5<=m<2.5"}, {3, 4, "2.5<=m<3.5"}, {4, 2, "3.5<=m<4.5"},  {5, 1, "4.5<=m<5.5"},
    };
    EXPECT_EQ(rowsOf(magTable()), expected);
}

TEST(SizeClasses, DetailTableHoldsElevenClassesAfterAnEmptyRow)
{
    // The last class exists but has diameter 0, which is not the same as a magnitude that has no
    // class.
    const std::vector<ClassRow> expected{
        {0, 0, ""},           {-1, 12, "m<-0.5"},   {0, 10, "-0.5<=m<0.5"}, {1, 10, "0.5<=m<1.5"},
        {2, 8, "1.5<=m<2.5"}, {3, 6, "2.5<=m<3.5"}, {4, 6, "3.5<=m<4.5"},   {5, 4, "4.5<=m<5.5"},
        {6, 4, "5.5<=m<6.5"}, {7, 2, "6.5<=m<7.5"}, {8, 2, "7.5<=m<8.5"},   {9, 0, "8.5<=m<9.5"},
    };
    EXPECT_EQ(rowsOf(mag093Table()), expected);
}

enum class Table { Overview, Detail };

// Cases name a table by the enum, and the span is fetched only when the test runs, not while the
// case list is being built.
std::span<const SizeClass> tableFor(Table table)
{
    return table == Table::Overview ? magTable() : mag093Table();
}

struct LookupCase {
    const char* name;
    Table table;
    double magnitude;
    // Row and diameter are both nullopt when no band holds the magnitude; a diameter of 0 with a
    // row set means a band without a dot.
    std::optional<int> row;
    std::optional<int> diameterPx;
};

void PrintTo(const LookupCase& c, std::ostream* out)
{
    *out << c.name;
}

class SizeClassLookupTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(SizeClassLookupTest, FindsTheBandHoldingTheMagnitude)
{
    const LookupCase& c = GetParam();
    EXPECT_EQ(sizeClassRow(tableFor(c.table), c.magnitude), c.row);
    EXPECT_EQ(dotDiameterPx(tableFor(c.table), c.magnitude), c.diameterPx);
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Just below a bound: m + 2.5 rounds up to the bound there, so a lookup
// that floors it would pick the next class.
const double kJustBelowHalf = std::nextafter(0.5, 0.0);

// The row follows from floor(m + 2.5), at least 1: 1.46 gives 3.96 and so row 3. At 5.5 the sum is
// 8, past the overview table's last row 7 but a valid row with 4 px in the detail table. Minus
// infinity falls in the open first band; NaN must match none.
INSTANTIATE_TEST_SUITE_P(
    Bands, SizeClassLookupTest,
    ::testing::Values(
        LookupCase{"VeryBright", Table::Overview, -26.7, 1, 10},
        LookupCase{"JustBrighterThanMinusHalf", Table::Overview, -0.51, 1, 10},
        LookupCase{"MinusHalfOpensRowTwo", Table::Overview, -0.5, 2, 8},
        LookupCase{"JustBelowHalfStaysInRowTwo", Table::Overview, kJustBelowHalf, 2, 8},
        LookupCase{"HalfOpensRowThree", Table::Overview, 0.5, 3, 8},
        LookupCase{"InsideRowThree", Table::Overview, 1.46, 3, 8},
        LookupCase{"OneAndAHalfOpensRowFour", Table::Overview, 1.5, 4, 6},
        LookupCase{"FourAndAHalfOpensRowSeven", Table::Overview, 4.5, 7, 1},
        LookupCase{"FaintestOverviewStar", Table::Overview, 5.3, 7, 1},
        LookupCase{"JustBelowFiveAndAHalf", Table::Overview, std::nextafter(5.5, 0.0), 7, 1},
        LookupCase{"FiveAndAHalfPastOverviewTable", Table::Overview, 5.5, std::nullopt, std::nullopt},
        LookupCase{"FaintPastOverviewTable", Table::Overview, 9.0, std::nullopt, std::nullopt},
        LookupCase{"DetailVeryBright", Table::Detail, -1.46, 1, 12},
        LookupCase{"DetailMinusHalf", Table::Detail, -0.5, 2, 10},
        LookupCase{"DetailFiveAndAHalfOpensRowEight", Table::Detail, 5.5, 8, 4},
        LookupCase{"DetailRowTen", Table::Detail, 8.0, 10, 2},
        LookupCase{"DetailEightAndAHalfHasNoSize", Table::Detail, 8.5, 11, 0},
        LookupCase{"DetailLastBandHasNoSize", Table::Detail, 9.49, 11, 0},
        LookupCase{"NineAndAHalfPastDetailTable", Table::Detail, 9.5, std::nullopt, std::nullopt},
        LookupCase{"FaintPastDetailTable", Table::Detail, 12.0, std::nullopt, std::nullopt},
        LookupCase{"MinusInfinityIsBrightest", Table::Detail, -kInfinity, 1, 12},
        LookupCase{"PlusInfinityHasNoClass", Table::Detail, kInfinity, std::nullopt, std::nullopt},
        LookupCase{"NotANumberHasNoClass", Table::Overview, std::nan(""), std::nullopt, std::nullopt}),
    testing::CaseName());

TEST(SizeClasses, EveryBandHoldsItsLowerBoundAndNotItsUpperBound)
{
    for (const std::span<const SizeClass> table : {magTable(), mag093Table()}) {
        const int lastRow = static_cast<int>(table.size()) - 1;
        // Starts at 2 because row 0 is empty and row 1 has no lower bound.
        for (int row = 2; row <= lastRow; ++row) {
            // Row 4 runs from 1.5 to 2.5. These halves are exact in a double, so the bounds can be
            // tested to the last bit.
            const double lower = row - 2.5;
            const double upper = row - 1.5;
            SCOPED_TRACE("rows " + std::to_string(table.size()) + ", row " + std::to_string(row));
            EXPECT_EQ(sizeClassRow(table, lower), row);
            // The largest double below the upper bound still belongs to this row.
            EXPECT_EQ(sizeClassRow(table, std::nextafter(upper, lower)), row);
            // One step below the lower bound is the row before; for row 2 that is the open band in
            // row 1.
            EXPECT_EQ(sizeClassRow(table, std::nextafter(lower, lower - 1.0)), row - 1);
            EXPECT_EQ(dotDiameterPx(table, lower), table[static_cast<std::size_t>(row)].diameterPx);
        }
    }
}

}  // namespace
}  // namespace lumivex::data
