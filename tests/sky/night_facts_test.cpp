#include "sky/night_facts.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>
#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "cio_sky_reference.h"
#include "sky/night_pass.h"
#include "sky_test_support.h"

namespace lumivex::sky {
namespace {

using namespace lumivex::sky::testing;

// The night's times must be within a minute of the reference.
constexpr double kToleranceMinutes = 1.0;
// The table below holds times to the second; the reference routine must
// give them again to within this.
constexpr double kTableReproducedSeconds = 2.0;

// Reference times of the night, local time (JST, UTC+9), from the evening of
// the date to the next morning. Computed on 2026-12-16 with ERFA 2.0 through
// cio_sky_reference.h (the CIO-based reduction, not the program's code) and
// cross-checked where the tables overlap against the Astronomy Engine 2.1.19
// rows of reference_ephemeris.h (Tokyo 2026-12-16: sunset 16:29:01 and
// moonset 22:59:29 JST there). "-" means none in the night.
struct NightReference {
    std::string_view name;
    double latitudeDeg;
    double longitudeEastDeg;
    int year, month, day;
    // sunset, civil, nautical, astronomical dusk; astronomical dawn; sunrise; moonrise; moonset
    std::array<std::string_view, 8> localTimes;
};

constexpr std::array<NightReference, 4> kNights{{
    {"tokyo_2026_12_16",
     35.6812,
     139.7671,
     2026,
     12,
     16,
     {"16:29:03", "16:57:28", "17:29:25", "18:00:32", "05:12:45", "06:44:16", "11:31:03", "22:59:30"}},
    {"sapporo_2026_03_20",
     43.0642,
     141.3469,
     2026,
     3,
     20,
     {"17:46:18", "18:14:40", "18:47:55", "19:21:53", "04:01:37", "05:37:02", "06:17:02", "19:20:54"}},
    {"naha_2025_08_12",
     26.2124,
     127.6809,
     2025,
     8,
     12,
     {"19:08:08", "19:32:24", "20:01:09", "20:30:43", "04:38:09", "06:00:45", "21:03:55", "09:39:08"}},
    {"tokyo_2030_06_01",
     35.6812,
     139.7671,
     2030,
     6,
     1,
     {"18:51:11", "19:20:45", "19:57:10", "20:37:12", "02:40:19", "04:26:20", "04:55:45", "18:54:43"}},
}};

constexpr std::array<const char*, 8> kEventNames{
    "sunset",  "civil dusk", "nautical dusk", "astronomical dusk", "astronomical dawn",
    "sunrise", "moonrise",   "moonset"};

const QTimeZone& tokyoZone()
{
    static const QTimeZone zone("Asia/Tokyo");
    return zone;
}

// A table time as a UTC Julian date inside the night of the row's date.
double utcJdOfLocal(const NightReference& night, std::string_view hhmmss)
{
    const QTime time =
        QTime::fromString(QString::fromLatin1(hhmmss.data(), static_cast<qsizetype>(hhmmss.size())),
                          QStringLiteral("HH:mm:ss"));
    QDate date(night.year, night.month, night.day);
    if (time < QTime(12, 0))
        date = date.addDays(1);
    const QDateTime local(date, time, tokyoZone());
    const std::optional<SkyMoment> moment = skyMomentAt(local);
    return utcJd(*moment);
}

std::array<std::optional<double>, 8> eventsOf(const NightFacts& facts)
{
    return {facts.sunsetUtcJd,           facts.civilDuskUtcJd,        facts.nauticalDuskUtcJd,
            facts.astronomicalDuskUtcJd, facts.astronomicalDawnUtcJd, facts.sunriseUtcJd,
            facts.moonriseUtcJd,         facts.moonsetUtcJd};
}

class NightAgainstReference : public ::testing::TestWithParam<NightReference> {};

TEST_P(NightAgainstReference, TwilightSunAndMoonTimesWithinAMinute)
{
    const NightReference& night = GetParam();
    const std::optional<NightFacts> facts =
        nightFactsOf(QDate(night.year, night.month, night.day),
                     placeAt(night.latitudeDeg, night.longitudeEastDeg), tokyoZone());
    ASSERT_TRUE(facts.has_value());
    const std::array<std::optional<double>, 8> computed = eventsOf(*facts);
    for (std::size_t i = 0; i < computed.size(); ++i) {
        if (night.localTimes[i] == "-") {
            EXPECT_FALSE(computed[i].has_value()) << kEventNames[i];
            continue;
        }
        ASSERT_TRUE(computed[i].has_value()) << kEventNames[i];
        const double errorMinutes = (*computed[i] - utcJdOfLocal(night, night.localTimes[i])) * 1440.0;
        EXPECT_LT(std::fabs(errorMinutes), kToleranceMinutes) << kEventNames[i] << " off by " << errorMinutes;
    }
    EXPECT_EQ(facts->darkness, Darkness::Astronomical);
}

// The table's figures are what the reference routine gives, not copies of the program's output.
TEST_P(NightAgainstReference, TableIsWhatTheCioReductionGives)
{
    using namespace lumivex::sky::cio_reference;
    const NightReference& night = GetParam();
    const std::optional<TimeSpan> window =
        nightWindowOf(QDate(night.year, night.month, night.day), tokyoZone());
    ASSERT_TRUE(window.has_value());
    const auto crossings = [&](Body body, Limit limit) {
        return crossingsOf(body, window->startUtcJd, window->endUtcJd, night.latitudeDeg,
                           night.longitudeEastDeg, limit);
    };
    const Crossings sun = crossings(Body::Sun, {true, 0.0});
    const Crossings civil = crossings(Body::Sun, {false, -6.0});
    const Crossings nautical = crossings(Body::Sun, {false, -12.0});
    const Crossings astronomical = crossings(Body::Sun, {false, -18.0});
    const Crossings moon = crossings(Body::Moon, {true, 0.0});
    const std::array<std::optional<double>, 8> reference{
        sun.downUtcJd,        civil.downUtcJd, nautical.downUtcJd, astronomical.downUtcJd,
        astronomical.upUtcJd, sun.upUtcJd,     moon.upUtcJd,       moon.downUtcJd};
    for (std::size_t i = 0; i < reference.size(); ++i) {
        ASSERT_TRUE(reference[i].has_value()) << kEventNames[i];
        const double errorSeconds = (*reference[i] - utcJdOfLocal(night, night.localTimes[i])) * 86400.0;
        EXPECT_LT(std::fabs(errorSeconds), kTableReproducedSeconds) << kEventNames[i];
    }
}

INSTANTIATE_TEST_SUITE_P(CioReduction, NightAgainstReference, ::testing::ValuesIn(kNights),
                         [](const ::testing::TestParamInfo<NightReference>& info) {
                             return std::string(info.param.name);
                         });

// At the equator on an equinox the Sun goes straight down at 15 degrees an
// hour: about 12 hours from sunset to sunrise (plus 2 x 3.5 minutes for
// refraction and the Sun's radius), and 18 degrees of twilight, 72 minutes,
// taken off each end of the dark hours.
TEST(NightFacts, EquatorOnAnEquinoxIsTwelveHoursLessTwilight)
{
    const QTimeZone utc("Etc/UTC");
    const std::optional<NightFacts> facts =
        nightFactsOf(QDate(2026, 3, 20), placeAt(0.0, 0.0, "Etc/UTC"), utc);
    ASSERT_TRUE(facts.has_value());
    ASSERT_TRUE(facts->sunsetUtcJd && facts->sunriseUtcJd);
    const double nightHours = (*facts->sunriseUtcJd - *facts->sunsetUtcJd) * 24.0;
    EXPECT_NEAR(nightHours, 12.0 - 7.0 / 60.0, 3.0 / 60.0);
    EXPECT_EQ(facts->darkness, Darkness::Astronomical);
    EXPECT_NEAR(facts->dark.lengthDays() * 24.0, 12.0 - 2.0 * 72.0 / 60.0, 3.0 / 60.0);
    ASSERT_TRUE(facts->astronomicalDuskUtcJd);
    EXPECT_NEAR((*facts->astronomicalDuskUtcJd - *facts->sunsetUtcJd) * 1440.0, 72.0 - 3.5, 3.0);
}

// Midsummer at 65 degrees north: the Sun dips below the horizon (to about
// -1.6 degrees) but never to -18; at 70 degrees it does not set at all; in
// midwinter at 65 the night is long and fully dark.
TEST(NightFacts, HighLatitudeSummerHasNoAstronomicalDarkness)
{
    struct Case {
        const char* name;
        double latitudeDeg;
        QDate date;
        Darkness expected;
    };
    const QTimeZone helsinki("Europe/Helsinki");
    for (const Case& c : {Case{"65N midsummer", 65.0, QDate(2026, 6, 21), Darkness::Twilight},
                          Case{"70N midsummer", 70.0, QDate(2026, 6, 21), Darkness::SunUp},
                          Case{"65N midwinter", 65.0, QDate(2026, 12, 21), Darkness::Astronomical}}) {
        SCOPED_TRACE(c.name);
        const std::optional<NightFacts> facts =
            nightFactsOf(c.date, placeAt(c.latitudeDeg, 25.0, "Europe/Helsinki"), helsinki);
        ASSERT_TRUE(facts.has_value());
        EXPECT_EQ(facts->darkness, c.expected);
        EXPECT_EQ(facts->astronomicalDuskUtcJd.has_value(), c.expected == Darkness::Astronomical);
        EXPECT_GT(facts->dark.lengthDays(), 0.0);
    }
}

// The dark hours without the Moon are the dark hours less the Moon's time
// up: on the 2026-12-16 Tokyo night the Moon sets at 22:59, so they run from
// then to astronomical dawn.
TEST(NightFacts, DarkHoursWithoutTheMoonStartWhenItSets)
{
    const NightReference& tokyo = kNights[0];
    const std::optional<NightFacts> facts =
        nightFactsOf(QDate(2026, 12, 16), placeAt(tokyo.latitudeDeg, tokyo.longitudeEastDeg), tokyoZone());
    ASSERT_TRUE(facts.has_value());
    ASSERT_EQ(facts->darkWithoutMoon.size(), 1u);
    EXPECT_NEAR(facts->darkWithoutMoon[0].startUtcJd, utcJdOfLocal(tokyo, "22:59:30"), 1.0 / 1440.0);
    EXPECT_NEAR(facts->darkWithoutMoon[0].endUtcJd, utcJdOfLocal(tokyo, "05:12:45"), 1.0 / 1440.0);
    // New moon fell on 2026-12-09 (UTC); the middle of the dark hours is
    // about 14:40 UTC on the 16th: seven and a half days later. Astronomy
    // Engine's table puts the Moon 82 degrees east of the Sun at 12:00 UTC,
    // 83 by then: (1 - cos 83) / 2 of its face lit.
    EXPECT_NEAR(facts->moon.ageDays, 7.5, 0.6);
    EXPECT_NEAR(facts->moon.litFraction, 0.5 * (1.0 - std::cos(83.0 * M_PI / 180.0)), 0.02);
}

// A star that never sets, in a night that holds its transit, is best at the
// transit: the hour angle there, by the CIO route, is zero within a minute of time.
TEST(NightPass, CircumpolarStarIsBestAtItsTransit)
{
    const NightReference& tokyo = kNights[0];
    const ObserverPlace place = placeAt(tokyo.latitudeDeg, tokyo.longitudeEastDeg);
    const std::optional<NightFacts> facts = nightFactsOf(QDate(2026, 3, 20), place, tokyoZone());
    ASSERT_TRUE(facts.has_value());
    // Dubhe (J2000 165.93, +61.75): circumpolar at 35.7 N; it transits near 23:00 in March.
    const double dubhe[2] = {165.932083, 61.751028};
    const NightPass pass = NightSky(*facts, place).passOf(NightTarget{{dubhe[0], dubhe[1]}, std::nullopt});
    EXPECT_EQ(pass.events.outcome, DayOutcome::AboveAllDay);
    ASSERT_TRUE(pass.best.atTransit);
    ASSERT_TRUE(pass.events.transitUtcJd.has_value());
    EXPECT_DOUBLE_EQ(pass.best.utcJd, *pass.events.transitUtcJd);
    const cio_reference::Sighting atBest = cio_reference::sightingOf(
        cio_reference::Body::Sun, pass.best.utcJd, tokyo.latitudeDeg, tokyo.longitudeEastDeg, dubhe);
    // The catalogue position is J2000; of date it is turned by precession, which the CIO route includes.
    constexpr double kOneMinuteOfTimeDeg = 0.25;
    EXPECT_LT(std::fabs(atBest.hourAngleDeg), kOneMinuteOfTimeDeg);
    // Upper culmination north of the zenith: 90 - (61.75 - 35.68) degrees,
    // less the 0.14 degree precession has taken off Dubhe's declination since 2000.
    EXPECT_NEAR(pass.best.horizontal.altitudeDeg, 90.0 - (61.75 - tokyo.latitudeDeg), 0.3);
    EXPECT_LT(std::min(pass.best.horizontal.azimuthDeg, 360.0 - pass.best.horizontal.azimuthDeg), 0.5);
}

// When the transit falls in daylight the best moment is the higher end of the dark hours.
TEST(NightPass, StarTransitingInDaylightIsBestAtAnEndOfTheDark)
{
    const NightReference& tokyo = kNights[0];
    const ObserverPlace place = placeAt(tokyo.latitudeDeg, tokyo.longitudeEastDeg);
    const std::optional<NightFacts> facts = nightFactsOf(QDate(2026, 12, 16), place, tokyoZone());
    ASSERT_TRUE(facts.has_value());
    // Antares transits near noon in December; it is seen low in the west at dusk, if at all.
    const NightSky night(*facts, place);
    const NightPass antares = night.passOf(NightTarget{{247.35, -26.43}, std::nullopt});
    EXPECT_FALSE(antares.best.atTransit);
    EXPECT_TRUE(antares.best.utcJd == facts->dark.startUtcJd || antares.best.utcJd == facts->dark.endUtcJd);
    EXPECT_LT(antares.best.horizontal.altitudeDeg, 10.0);
    // Betelgeuse transits near midnight: best at the transit, high in the south.
    const NightPass betelgeuse = night.passOf(NightTarget{{88.79, 7.41}, std::nullopt});
    EXPECT_TRUE(betelgeuse.best.atTransit);
    EXPECT_NEAR(betelgeuse.best.horizontal.azimuthDeg, 180.0, 0.5);
    EXPECT_NEAR(betelgeuse.best.horizontal.altitudeDeg, 90.0 - 35.68 + 7.41, 0.5);
}

}  // namespace
}  // namespace lumivex::sky
