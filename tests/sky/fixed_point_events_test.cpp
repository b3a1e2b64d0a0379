/*
 * Checks the rise, transit and set computed for a direction fixed among the stars over one local
 * day. Both tests get their events from one helper that pins the day and the Earth's orientation,
 * so only direction and place vary. The first compares times with reference rows; the second
 * checks how declination decides whether there is a rise at all.
 */
#include "sky/fixed_point_events.h"

#include <gtest/gtest.h>

#include <cmath>

#include "reference_ephemeris.h"
#include "sky_test_support.h"

namespace lumivex::sky {
namespace {

using namespace lumivex::sky::testing;

constexpr double kToleranceMinutes = 0.5;

void expectEvent(const char* what, const std::optional<double>& computedUtcJd, std::string_view expectedUtc)
{
    // "-" marks an event that must not happen that day; it is no time, so it is dealt with before
    // utcJdOf reads the text.
    if (expectedUtc == "-") {
        EXPECT_FALSE(computedUtcJd.has_value()) << what;
        return;
    }
    // A failed ASSERT returns from this helper only, so the caller still checks its other events,
    // and the dereference below never meets an empty optional.
    ASSERT_TRUE(computedUtcJd.has_value()) << what << " missing, expected " << expectedUtc;
    // Days to minutes, positive when the computed event is late: 30 seconds late gives 0.5, which
    // already fails the strict comparison.
    const double errorMinutes = (*computedUtcJd - utcJdOf(expectedUtc)) * 1440.0;
    EXPECT_LT(std::fabs(errorMinutes), kToleranceMinutes) << what << " off by " << errorMinutes << " min";
}

RiseTransitSet eventsOn20261216(const EquatorialJ2000& direction, const ObserverPlace& place)
{
    // Midnight to midnight in Japan (UTC+9) on 16 December, hence 15:00 UTC on both dates.
    const LocalDay day{utcJdOf("2026-12-15T15:00:00Z"), utcJdOf("2026-12-16T15:00:00Z")};
    // Noon in Japan, 03:00 UTC: the one orientation passed on stands for the whole day, and the
    // middle keeps either end within 12 hours of it.
    const SkyMoment middle = skyMomentFromUtcJd(0.5 * (day.startUtcJd + day.endUtcJd));
    return fixedPointEventsOf(direction, day, place, earthOrientationAt(middle), middle);
}

class FixedPointAgainstReference : public ::testing::TestWithParam<reference::ReferenceFixedDirection> {};

// The same Astronomy Engine rows the searched events are held to.
TEST_P(FixedPointAgainstReference, RiseTransitSetWithinHalfAMinute)
{
    const reference::ReferenceFixedDirection& expected = GetParam();
    const RiseTransitSet computed =
        eventsOn20261216(EquatorialJ2000{expected.raDeg, expected.decDeg},
                         placeAt(expected.latitudeDeg, expected.longitudeEastDeg));
    expectEvent("rise", computed.riseUtcJd, expected.riseUtc);
    expectEvent("transit", computed.transitUtcJd, expected.transitUtc);
    expectEvent("set", computed.setUtcJd, expected.setUtc);
}

INSTANTIATE_TEST_SUITE_P(AstronomyEngine, FixedPointAgainstReference,
                         ::testing::ValuesIn(reference::kFixedDirections),
                         [](const ::testing::TestParamInfo<reference::ReferenceFixedDirection>& info) {
                             return std::string(info.param.name);
                         });

// Whether the point rises at all: by its declination against the latitude.
TEST(FixedPointEvents, CircumpolarAndNeverRisingByDeclination)
{
    struct Case {
        const char* name;
        double decDeg;
        DayOutcome outcome;
    };
    // From 35.68 N a point is circumpolar above dec 54.3 (+34' of refraction)
    // and never rises below -54.3.
    for (const Case& c :
         {Case{"circumpolar", 60.0, DayOutcome::AboveAllDay},
          Case{"just rising", 50.0, DayOutcome::RisesOrSets}, Case{"equator", 0.0, DayOutcome::RisesOrSets},
          Case{"never rising", -60.0, DayOutcome::BelowAllDay}}) {
        SCOPED_TRACE(c.name);
        const RiseTransitSet events =
            eventsOn20261216(EquatorialJ2000{120.0, c.decDeg}, placeAt(35.68, 139.77));
        EXPECT_EQ(events.outcome, c.outcome);
        EXPECT_EQ(events.riseUtcJd.has_value(), c.outcome == DayOutcome::RisesOrSets);
        // A transit is expected even from the point that never rises: crossing the meridian does
        // not depend on being above the horizon.
        EXPECT_TRUE(events.transitUtcJd.has_value());
    }
}

}  // namespace
}  // namespace lumivex::sky
