#include "charts/detail_wrap.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace lumivex::charts {
namespace {

constexpr double kDegreeTolerance = 1e-9;

// Andromeda's window reaches below 0h (RA -26..34, Dec 10..50), Pegasus's
// past 360 (RA 300.5..360.5, Dec -3..37), Orion's neither (RA 50..110).
DetailWindow andromeda()
{
    return detailWindowAround(4.0, 30.0);
}
DetailWindow pegasus()
{
    return detailWindowAround(330.5, 17.0);
}
DetailWindow orion()
{
    return detailWindowAround(80.0, 3.0);
}

struct WrapCase {
    const char* name;
    DetailWindow window;
    double raDeg;
    std::optional<double> wrappedRaDeg;
};

// Failures name the case instead of dumping its bytes.
std::ostream& operator<<(std::ostream& out, const WrapCase& c)
{
    return out << c.name;
}

class WrappedRaTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrappedRaTest, ShiftsOnlyTheStripAcrossZeroHours)
{
    const WrapCase& c = GetParam();
    const std::optional<double> wrapped = wrappedRaDeg(c.window, c.raDeg);
    ASSERT_EQ(wrapped.has_value(), c.wrappedRaDeg.has_value());
    if (wrapped) {
        EXPECT_NEAR(*wrapped, *c.wrappedRaDeg, kDegreeTolerance);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WrappedRaTest,
    ::testing::Values(WrapCase{"BelowZeroMarkab", andromeda(), 346.19, -13.81},
                      WrapCase{"BelowZeroJustPastTheStripEdge", andromeda(), 334.5, -25.5},
                      WrapCase{"BelowZeroOnTheStripEdge", andromeda(), 334.0, std::nullopt},
                      WrapCase{"BelowZeroOwnSide", andromeda(), 10.0, std::nullopt},
                      WrapCase{"BelowZeroOtherSideOfTheSky", andromeda(), 200.0, std::nullopt},
                      WrapCase{"PastFullTurnJustAfterZeroHours", pegasus(), 0.25, 360.25},
                      WrapCase{"PastFullTurnOnTheStripEdge", pegasus(), 0.5, std::nullopt},
                      WrapCase{"PastFullTurnOwnSide", pegasus(), 359.0, std::nullopt},
                      WrapCase{"NoWrapNearZero", orion(), 0.25, std::nullopt},
                      WrapCase{"NoWrapNearFullTurn", orion(), 359.75, std::nullopt}),
    testing::CaseName());

struct SegmentCase {
    const char* name;
    DetailWindow window;
    data::ConstellationLine segment;
    std::vector<data::ConstellationLine> placements;
};

// Failures name the case instead of dumping its bytes.
std::ostream& operator<<(std::ostream& out, const SegmentCase& c)
{
    return out << c.name;
}

class SegmentPlacementsTest : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(SegmentPlacementsTest, OnePlacementPerRuleThatHolds)
{
    const SegmentCase& c = GetParam();
    const std::vector<data::ConstellationLine> placed = segmentPlacements(c.window, c.segment);
    ASSERT_EQ(placed.size(), c.placements.size());
    for (std::size_t i = 0; i < placed.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(placed[i].ra1Deg, c.placements[i].ra1Deg, kDegreeTolerance);
        EXPECT_NEAR(placed[i].dec1Deg, c.placements[i].dec1Deg, kDegreeTolerance);
        EXPECT_NEAR(placed[i].ra2Deg, c.placements[i].ra2Deg, kDegreeTolerance);
        EXPECT_NEAR(placed[i].dec2Deg, c.placements[i].dec2Deg, kDegreeTolerance);
    }
}

data::ConstellationLine seg(double ra1Deg, double dec1Deg, double ra2Deg, double dec2Deg)
{
    return data::ConstellationLine{1, ra1Deg, dec1Deg, ra2Deg, dec2Deg};
}

INSTANTIATE_TEST_SUITE_P(
    Rules, SegmentPlacementsTest,
    ::testing::Values(
        SegmentCase{"PlainInside", orion(), seg(60, 0, 70, 10), {seg(60, 0, 70, 10)}},
        SegmentCase{"PlainEndpointOnBound", orion(), seg(60, 0, 110, 10), {}},
        SegmentCase{"PlainEndpointOutsideInDec", orion(), seg(60, 0, 70, 30), {}},
        // Rule 2: the far endpoint is brought across 0h, the near one stays.
        SegmentCase{"BelowZeroAcrossZeroHours",
                    andromeda(),
                    seg(3.30917, 15.18361, 346.19042, 15.20528),
                    {seg(3.30917, 15.18361, -13.80958, 15.20528)}},
        // Rules 1 and 2 both hold: the same segment twice.
        SegmentCase{"BelowZeroInsideIsDrawnTwice",
                    andromeda(),
                    seg(2.09708, 29.09056, 9.83208, 30.86083),
                    {seg(2.09708, 29.09056, 9.83208, 30.86083), seg(2.09708, 29.09056, 9.83208, 30.86083)}},
        SegmentCase{
            "BelowZeroOwnSideWithoutDecTest", andromeda(), seg(10, -50, 20, -55), {seg(10, -50, 20, -55)}},
        // Rule 3: wholly beyond 0h, shifted as a whole.
        SegmentCase{
            "BelowZeroWhollyAcrossZeroHours", andromeda(), seg(340, 20, 350, 80), {seg(-20, 20, -10, 80)}},
        SegmentCase{"BelowZeroAcrossButOutOfRange", andromeda(), seg(300, 20, 350, 25), {}},
        // Rule 2 with the far end short of the strip: it is still brought
        // across 0h, so the line is the short arc and not a turn long.
        SegmentCase{
            "BelowZeroFarEndShortOfTheStrip", andromeda(), seg(5, 20, 320, 25), {seg(5, 20, -40, 25)}},
        SegmentCase{"BelowZeroFarEndFirst", andromeda(), seg(320, 25, 5, 20), {seg(-40, 25, 5, 20)}},
        SegmentCase{"BelowZeroElsewhere", andromeda(), seg(100, 20, 120, 25), {}},
        // The same rules mirrored for a window past 360.
        SegmentCase{
            "PastFullTurnAcrossZeroHours", pegasus(), seg(359.9, 10, 0.2, 12), {seg(359.9, 10, 360.2, 12)}},
        SegmentCase{"PastFullTurnInsideIsDrawnTwice",
                    pegasus(),
                    seg(340, 10, 350, 12),
                    {seg(340, 10, 350, 12), seg(340, 10, 350, 12)}},
        SegmentCase{"PastFullTurnWhollyAcrossZeroHours",
                    pegasus(),
                    seg(0.1, 10, 0.3, -40),
                    {seg(360.1, 10, 360.3, -40)}},
        SegmentCase{"PastFullTurnElsewhere", pegasus(), seg(100, 10, 120, 12), {}},
        // Pegasus's Algenib-Markab (line row 461): Algenib lies past the narrow
        // strip beyond 360 and is brought beside Markab, off the left edge.
        SegmentCase{"PastFullTurnAlgenibToMarkab",
                    pegasus(),
                    seg(3.30917, 15.18361, 346.19042, 15.20528),
                    {seg(363.30917, 15.18361, 346.19042, 15.20528)}},
        SegmentCase{"PastFullTurnFarEndSecond", pegasus(), seg(310, 10, 20, 12), {seg(310, 10, 380, 12)}}),
    testing::CaseName());

}  // namespace
}  // namespace lumivex::charts
