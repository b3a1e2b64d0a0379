/*
 * Maps a star's magnitude to the dot drawn for it, through one of two constant tables.
 * sizeClassRow finds the row from the magnitude and the table's length alone, and dotDiameterPx
 * reads the diameter from that row.
 */
#include "data/size_classes.h"

#include <array>
#include <cmath>

namespace lumivex::data {
namespace {

// Row k has code k - 2. The band text is not consulted by the search, so rows must stay in step
// with the bounds in sizeClassRow.
constexpr std::array<SizeClass, 8> kMagTbl{{
    {},
    {-1, 10, "m<-0.5"},
    {0, 8, "-0.5<=m<0.5"},
    {1, 8, "0.5<=m<1.5"},
    {2, 6, "1.5<=m<2.5"},
    {3, 4, "2.5<=m<3.5"},
    {4, 2, "3.5<=m<4.5"},
    {5, 1, "4.5<=m<5.5"},
}};

constexpr std::array<SizeClass, 12> kMag093Tbl{{
    {},
    {-1, 12, "m<-0.5"},
    {0, 10, "-0.5<=m<0.5"},
    {1, 10, "0.5<=m<1.5"},
    {2, 8, "1.5<=m<2.5"},
    {3, 6, "2.5<=m<3.5"},
    {4, 6, "3.5<=m<4.5"},
    {5, 4, "4.5<=m<5.5"},
    {6, 4, "5.5<=m<6.5"},
    {7, 2, "6.5<=m<7.5"},
    {8, 2, "7.5<=m<8.5"},
    {9, 0, "8.5<=m<9.5"},
}};

}  // namespace

std::span<const SizeClass> magTable()
{
    return kMagTbl;
}
std::span<const SizeClass> mag093Table()
{
    return kMag093Tbl;
}

std::optional<int> sizeClassRow(std::span<const SizeClass> table, double magnitude)
{
    if (std::isnan(magnitude))
        return std::nullopt;
    if (magnitude < -0.5)
        return 1;
    const int lastRow = static_cast<int>(table.size()) - 1;
    // Compare against the exact band bounds rather than flooring m + 2.5,
    // whose rounding could move a star that sits on a bound.
    for (int row = 2; row <= lastRow; ++row) {
        // Halves are exact in a double: m = 0.5 fails row 2 (-0.5 <= m < 0.5) and gives row 3.
        if (row - 2.5 <= magnitude && magnitude < row - 1.5)
            return row;
    }
    return std::nullopt;
}

std::optional<int> dotDiameterPx(std::span<const SizeClass> table, double magnitude)
{
    const std::optional<int> row = sizeClassRow(table, magnitude);
    if (!row)
        return std::nullopt;
    // A diameter can be 0, as for m = 9 in kMag093Tbl, which differs from no value.
    return table[static_cast<std::size_t>(*row)].diameterPx;
}

}  // namespace lumivex::data
