/*
 * Tests the computed rise, transit and set times of Solar System bodies and fixed directions, the
 * day outcome and the bounds of a local day. Reference rows flow through parameterised tests: each
 * leads to a place and a day, the calculation runs on them, and expectEvents compares the three
 * optional times with the expected text. A second group uses no reference times but declinations
 * and latitudes whose outcome follows from geometry. The last one checks the day bounds, with and
 * without a clock change.
 */
#include "sky/rise_transit_set.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

#include "reference_ephemeris.h"
#include "sky_test_support.h"

namespace lumivex::sky {
namespace {

using namespace lumivex::sky::testing;

// The viewer promises 2 minutes; the tests hold half a minute, so that a lost
// refraction or semidiameter term (1.5-3 minutes) cannot hide inside it.
constexpr double kToleranceMinutes = 0.5;

// One expected event against one computed; "-" expects none that day.
void expectEvent(const char* what, const std::optional<double>& computedUtcJd, std::string_view expectedUtc)
{
    if (expectedUtc == "-") {
        // The message dereferences the optional, which works because GoogleTest evaluates it only
        // when the check fails, and that is when a value exists.
        EXPECT_FALSE(computedUtcJd.has_value()) << what << " found at JD " << *computedUtcJd;
        return;
    }
    // A missing value must stop here, as the next line reads it; the return leaves only this
    // helper, so the remaining events are still compared.
    ASSERT_TRUE(computedUtcJd.has_value()) << what << " missing, expected " << expectedUtc;
    // Julian dates count days, so 1440 turns the difference into minutes; positive means computed
    // too late.
    const double errorMinutes = (*computedUtcJd - utcJdOf(expectedUtc)) * 1440.0;
    EXPECT_LT(std::fabs(errorMinutes), kToleranceMinutes) << what << " off by " << errorMinutes << " min";
}

void expectEvents(const RiseTransitSet& computed, std::string_view rise, std::string_view transit,
                  std::string_view set)
{
    expectEvent("rise", computed.riseUtcJd, rise);
    expectEvent("transit", computed.transitUtcJd, transit);
    expectEvent("set", computed.setUtcJd, set);
}

LocalDay dayStartingAt(std::string_view localMidnightUtc)
{
    const double startJd = utcJdOf(localMidnightUtc);
    // A flat 24 hours is right for the reference places, whose UTC+9 clock has no daylight saving.
    return LocalDay{startJd, startJd + 1.0};
}

class BodyEventsAgainstReference : public ::testing::TestWithParam<reference::ReferenceBody> {};

TEST_P(BodyEventsAgainstReference, RiseTransitSetWithinTwoMinutes)
{
    const reference::ReferenceBody& expected = GetParam();
    for (const reference::ReferenceMoment& moment : reference::kMoments) {
        if (moment.name != expected.moment)
            continue;
        const RiseTransitSet computed =
            riseTransitSetOf(expected.body, dayStartingAt(moment.localMidnightUtc),
                             placeAt(moment.latitudeDeg, moment.longitudeEastDeg));
        expectEvents(computed, expected.riseUtc, expected.transitUtc, expected.setUtc);
        // None of the reference bodies has "-" for an event, so the outcome is the same for each
        // row.
        EXPECT_EQ(computed.outcome, DayOutcome::RisesOrSets);
    }
}

INSTANTIATE_TEST_SUITE_P(AstronomyEngine, BodyEventsAgainstReference, ::testing::ValuesIn(reference::kBodies),
                         [](const ::testing::TestParamInfo<reference::ReferenceBody>& info) {
                             return std::string(info.param.moment) + "_" + englishNameOf(info.param.body);
                         });

class FixedDirectionEventsAgainstReference
    : public ::testing::TestWithParam<reference::ReferenceFixedDirection> {};

TEST_P(FixedDirectionEventsAgainstReference, RiseTransitSetWithinTwoMinutes)
{
    const reference::ReferenceFixedDirection& expected = GetParam();
    // 15:00Z on the 15th is midnight of 2026-12-16 at UTC+9, the date all fixed rows were made
    // for. The outcome is not compared, as Kochab and Canopus neither rise nor set from Sapporo.
    const RiseTransitSet computed = riseTransitSetOf(
        EquatorialJ2000{expected.raDeg, expected.decDeg}, dayStartingAt("2026-12-15T15:00:00Z"),
        placeAt(expected.latitudeDeg, expected.longitudeEastDeg));
    expectEvents(computed, expected.riseUtc, expected.transitUtc, expected.setUtc);
}

INSTANTIATE_TEST_SUITE_P(AstronomyEngine, FixedDirectionEventsAgainstReference,
                         ::testing::ValuesIn(reference::kFixedDirections),
                         [](const ::testing::TestParamInfo<reference::ReferenceFixedDirection>& info) {
                             return std::string(info.param.name);
                         });

// Hand-checkable outcomes: a star with Dec > 90 - latitude never sets, one
// with Dec < latitude - 90 never rises; refraction moves both limits by 34'
// (0.567 deg). At RA 6h precession leaves the declination unchanged.
struct OutcomeCase {
    const char* name;
    double latitudeDeg;
    double decDeg;
    DayOutcome outcome;
};

void PrintTo(const OutcomeCase& c, std::ostream* os)
{
    *os << c.name;
}

class DayOutcomeByDeclination : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(DayOutcomeByDeclination, CircumpolarOrHidden)
{
    const OutcomeCase& c = GetParam();
    const RiseTransitSet computed =
        riseTransitSetOf(EquatorialJ2000{90.0, c.decDeg}, dayStartingAt("2026-12-15T15:00:00Z"),
                         placeAt(c.latitudeDeg, 139.77));
    EXPECT_EQ(computed.outcome, c.outcome);
    // Rise and set exist together or not at all: a star turns once in about 23 h 56 min, so one
    // that crosses the horizon does both within the 24-hour window.
    EXPECT_EQ(computed.riseUtcJd.has_value(), c.outcome == DayOutcome::RisesOrSets);
    EXPECT_EQ(computed.setUtcJd.has_value(), c.outcome == DayOutcome::RisesOrSets);
    // Every star culminates once a day, seen or not.
    EXPECT_TRUE(computed.transitUtcJd.has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Declinations, DayOutcomeByDeclination,
    ::testing::Values(OutcomeCase{"PolarisTokyo", 35.68, 89.26, DayOutcome::AboveAllDay},
                      OutcomeCase{"JustCircumpolarTokyo", 35.68, 54.0, DayOutcome::AboveAllDay},
                      OutcomeCase{"JustSettingTokyo", 35.68, 53.5, DayOutcome::RisesOrSets},
                      OutcomeCase{"SouthPoleTokyo", 35.68, -85.0, DayOutcome::BelowAllDay},
                      OutcomeCase{"GrazingSouthTokyo", 35.68, -54.7, DayOutcome::RisesOrSets},
                      OutcomeCase{"HiddenSouthTokyo", 35.68, -55.1, DayOutcome::BelowAllDay},
                      OutcomeCase{"EquatorStarAtEquator", 0.0, 0.0, DayOutcome::RisesOrSets}),
    [](const ::testing::TestParamInfo<OutcomeCase>& info) { return info.param.name; });

// The midnight sun: north of the Arctic Circle at the June solstice.
TEST(SunOutcome, NeverSetsInTromsoAtMidsummer)
{
    const std::optional<LocalDay> day = localDayOf(QDate(2026, 6, 21), QTimeZone("Europe/Oslo"));
    ASSERT_TRUE(day.has_value());
    EXPECT_EQ(riseTransitSetOf(SolarSystemBody::Sun, *day, placeAt(69.65, 18.96, "Europe/Oslo")).outcome,
              DayOutcome::AboveAllDay);
    // At noon in late December the Sun's centre reaches 90 - 69.65 - 23.44 = -3.09 degrees, too
    // low for refraction and semidiameter, together about 0.83 degrees, to lift it into view.
    const std::optional<LocalDay> winter = localDayOf(QDate(2026, 12, 21), QTimeZone("Europe/Oslo"));
    ASSERT_TRUE(winter.has_value());
    EXPECT_EQ(riseTransitSetOf(SolarSystemBody::Sun, *winter, placeAt(69.65, 18.96, "Europe/Oslo")).outcome,
              DayOutcome::BelowAllDay);
}

struct LocalDayCase {
    const char* name;
    const char* zone;
    QDate date;
    // New York's midnight is 05:00Z on the March date, before the clocks change to UTC-4, and
    // 04:00Z on the November date, before they change back.
    const char* midnightUtc;
    double hours;
};

void PrintTo(const LocalDayCase& c, std::ostream* os)
{
    *os << c.name;
}

class LocalDayBounds : public ::testing::TestWithParam<LocalDayCase> {};

TEST_P(LocalDayBounds, StartsAtLocalMidnightAndFollowsDaylightSaving)
{
    const LocalDayCase& c = GetParam();
    const std::optional<LocalDay> day = localDayOf(c.date, QTimeZone(c.zone));
    ASSERT_TRUE(day.has_value());
    // 1e-8 day is just under a millisecond, wide enough for a double near 2.46 million, whose
    // steps are about 5e-10 day.
    EXPECT_NEAR(day->startUtcJd, utcJdOf(c.midnightUtc), 1e-8);
    EXPECT_NEAR((day->endUtcJd - day->startUtcJd) * 24.0, c.hours, 1e-6);
}

// US daylight saving 2026: starts March 8, ends November 1 (Energy Policy Act of 2005).
INSTANTIATE_TEST_SUITE_P(Zones, LocalDayBounds,
                         ::testing::Values(LocalDayCase{"Tokyo", "Asia/Tokyo", QDate(2026, 12, 16),
                                                        "2026-12-15T15:00:00Z", 24.0},
                                           LocalDayCase{"NewYorkSpring", "America/New_York",
                                                        QDate(2026, 3, 8), "2026-03-08T05:00:00Z", 23.0},
                                           LocalDayCase{"NewYorkAutumn", "America/New_York",
                                                        QDate(2026, 11, 1), "2026-11-01T04:00:00Z", 25.0}),
                         [](const ::testing::TestParamInfo<LocalDayCase>& info) { return info.param.name; });

}  // namespace
}  // namespace lumivex::sky
