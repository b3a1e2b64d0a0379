#include "charts/conv_ra.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace lumivex::charts {
namespace {

struct ConvRaCase {
    const char* name;
    double angleDeg;
    const char* expected;
};

// Failures name the case instead of dumping its bytes.
std::ostream& operator<<(std::ostream& out, const ConvRaCase& c)
{
    return out << c.name;
}

class ConvRaTest : public ::testing::TestWithParam<ConvRaCase> {};

TEST_P(ConvRaTest, WritesWholeHoursAndMinutesOfTime)
{
    EXPECT_EQ(conv_ra(GetParam().angleDeg), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Angles, ConvRaTest,
    ::testing::Values(
        ConvRaCase{"ZeroHours", 0.0, "0h0m"}, ConvRaCase{"WholeMinutes", 85.0, "5h40m"},
        ConvRaCase{"WholeHour", 75.0, "5h0m"}, ConvRaCase{"QuarterDegreeIsOneMinute", 0.25, "0h1m"},
        ConvRaCase{"PartMinuteTruncated", 0.2, "0h0m"}, ConvRaCase{"LastLabelOfTheChart", 355.5, "23h42m"},
        ConvRaCase{"JustBelowFullTurn", 359.99, "23h59m"}, ConvRaCase{"OneDegreeBelowZero", -1.0, "23h56m"},
        ConvRaCase{"OneHourBelowZero", -15.0, "23h0m"}, ConvRaCase{"FirstLabelOfTheChart", -21.0, "22h36m"},
        ConvRaCase{"OneMinuteBelowZero", -0.25, "23h59m"},
        ConvRaCase{"PartMinuteBelowZeroTruncatedTowardZero", -0.1, "0h0m"},
        // A sum that misses 85 by one unit in the last place still reads 340 minutes.
        ConvRaCase{"RoundingErrorDoesNotLoseAMinute", std::nextafter(85.0, 0.0), "5h40m"},
        // Far enough from a whole minute to be a real fraction of one.
        ConvRaCase{"FractionJustShortOfAMinuteTruncated", 29.999999, "1h59m"}),
    testing::CaseName());

TEST(ConvRa, AgreesWithTheClockOverTheChartsWholeRangeOfLabels)
{
    // Label RAs run from 4 - 25 to 330.5 + 25 degrees on a quarter-degree grid.
    for (int quarters = -84; quarters <= 1422; ++quarters) {
        const double angleDeg = quarters * 0.25;
        const int minutesOfDay = (quarters + 24 * 60) % (24 * 60);
        const std::string expected =
            std::to_string(minutesOfDay / 60) + "h" + std::to_string(minutesOfDay % 60) + "m";
        ASSERT_EQ(conv_ra(angleDeg), expected) << angleDeg << " degrees";
    }
}

}  // namespace
}  // namespace lumivex::charts
