#include "sky/moon_phase.h"

#include <gtest/gtest.h>

#include <ostream>

#include "reference_ephemeris.h"
#include "sky_test_support.h"

namespace lumivex::sky {
namespace {

using namespace lumivex::sky::testing;

class MoonPhaseAgainstReference : public ::testing::TestWithParam<reference::ReferenceMoonPhase> {};

TEST_P(MoonPhaseAgainstReference, LitFractionAndAge)
{
    const reference::ReferenceMoonPhase& expected = GetParam();
    for (const reference::ReferenceMoment& moment : reference::kMoments) {
        if (moment.name != expected.moment)
            continue;
        const MoonPhase phase = moonPhaseAt(momentOfUtc(moment.utc));
        EXPECT_NEAR(phase.litFraction, expected.litFraction, 0.005);
        // 0.01 day = 15 minutes: the time of new moon itself is known to about a minute.
        EXPECT_NEAR(phase.ageDays, expected.ageDays, 0.01);
    }
}

INSTANTIATE_TEST_SUITE_P(AstronomyEngine, MoonPhaseAgainstReference,
                         ::testing::ValuesIn(reference::kMoonPhases),
                         [](const ::testing::TestParamInfo<reference::ReferenceMoonPhase>& info) {
                             return std::string(info.param.moment);
                         });

// New moons of 2026 (U.S. Naval Observatory, Phases of the Moon 2026):
// January 18 19:52 UT and December 9 00:52 UT; Astronomy Engine 2.1.19
// finds the same minutes (19:52:39, 00:52:31).
struct NewMoonCase {
    const char* name;
    const char* newMoonUtc;
};

void PrintTo(const NewMoonCase& c, std::ostream* os)
{
    *os << c.name;
}

class PublishedNewMoon : public ::testing::TestWithParam<NewMoonCase> {};

TEST_P(PublishedNewMoon, AgeCountsFromIt)
{
    const double newMoonJd = utcJdOf(GetParam().newMoonUtc);
    EXPECT_NEAR((previousNewMoonUtcJd(skyMomentFromUtcJd(newMoonJd + 3.0)) - newMoonJd) * 1440.0, 0.0, 2.0);
    EXPECT_NEAR(moonPhaseAt(skyMomentFromUtcJd(newMoonJd + 10.0)).ageDays, 10.0, 2.0 / 1440.0);
    // An hour before it, the previous new moon was about a month earlier.
    EXPECT_GT(moonPhaseAt(skyMomentFromUtcJd(newMoonJd - 1.0 / 24.0)).ageDays, 29.0);
}

INSTANTIATE_TEST_SUITE_P(Usno2026, PublishedNewMoon,
                         ::testing::Values(NewMoonCase{"January", "2026-01-18T19:52:00Z"},
                                           NewMoonCase{"December", "2026-12-09T00:52:00Z"}),
                         [](const ::testing::TestParamInfo<NewMoonCase>& info) { return info.param.name; });

}  // namespace
}  // namespace lumivex::sky
