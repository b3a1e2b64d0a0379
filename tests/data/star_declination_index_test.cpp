#include "data/star_declination_index.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <vector>

#include "support/case_name.h"

namespace lumivex::data {
namespace {

// Stars in a file order that is no band's order. Magnitude 1 has a detail
// dot; 9.5 and fainter have none (the detail size classes end at 9.5).
const std::vector<CatalogueStar> kStars{
    {1.0, 10.0, 20.5},                                      // 0: band 110
    {1.0, 10.0, -16.5},                                     // 1: band 73
    {9.5, 10.0, 3.0},                                       // 2: too faint, never filed
    {1.0, 10.0, 22.9},                                      // 3: band 112
    {1.0, 10.0, 89.9},                                      // 4: band 179
    {1.0, 10.0, 95.0},                                      // 5: past the pole, filed with band 179
    {1.0, 10.0, -16.9},                                     // 6: band 73
    {1.0, 10.0, -90.0},                                     // 7: band 0
    {1.0, 10.0, -120.0},                                    // 8: past the pole, filed with band 0
    {9.49, 10.0, 3.5},                                      // 9: faintest with a dot, band 93
    {std::numeric_limits<double>::quiet_NaN(), 10.0, 3.2},  // 10: no magnitude, never filed
    {-5.0, 10.0, 3.2},                                      // 11: brighter than every class bound, band 93
};

struct BandCase {
    const char* name;
    double lowDeg;
    double highDeg;
    std::vector<StarDeclinationIndex::StarNumber> found;  // what the bands hold, in file order
};

void PrintTo(const BandCase& c, std::ostream* out)
{
    *out << c.name;
}

class StarDeclinationIndexTest : public ::testing::TestWithParam<BandCase> {};

TEST_P(StarDeclinationIndexTest, FindsTheStarsOfTheBandsInFileOrder)
{
    const BandCase& c = GetParam();
    const StarDeclinationIndex index(kStars, mag093Table());
    const std::vector<StarDeclinationIndex::StarNumber> found = index.starsBetween(c.lowDeg, c.highDeg);
    EXPECT_EQ(found, c.found);
}

// Bands are whole degrees: a window's edge band is visited whole, so stars
// just outside the window come too and the chart's own test drops them.
INSTANTIATE_TEST_SUITE_P(Windows, StarDeclinationIndexTest,
                         ::testing::Values(BandCase{"OrionWindow", -17.0, 23.0, {0, 1, 3, 6, 9, 11}},
                                           BandCase{"EdgeBandsVisitedWhole", -16.2, 20.1, {0, 1, 6, 9, 11}},
                                           BandCase{"NorthPolarCap", 60.0, 100.0, {4, 5}},
                                           BandCase{"SouthPolarCap", -150.0, -80.0, {7, 8}},
                                           BandCase{"OneBand", 73.0 - 90.0, 73.5 - 90.0, {1, 6}},
                                           BandCase{"EmptyRange", 10.0, 10.0, {}},
                                           BandCase{"ReversedRange", 23.0, -17.0, {}}),
                         testing::CaseName());

TEST(StarDeclinationIndex, CoversOnlyTheArrayItWasBuiltOver)
{
    const StarDeclinationIndex index(kStars, mag093Table());
    const std::vector<CatalogueStar> copy = kStars;
    EXPECT_TRUE(index.covers(kStars));
    EXPECT_FALSE(index.covers(copy));
    EXPECT_FALSE(index.covers(std::span(kStars).first(3)));
    EXPECT_FALSE(StarDeclinationIndex().covers({}));
}

}  // namespace
}  // namespace lumivex::data
