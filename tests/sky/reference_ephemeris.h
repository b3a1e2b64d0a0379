/*
 * Holds fixed expected values against which the sky calculations are tested: body positions and
 * daily events, Moon phases, and the same events for fixed directions. Body and phase rows carry
 * the name of a moment, which is looked up in kMoments to get the place and the time; fixed
 * directions carry their own place and share one date. The times are ISO 8601 text in UTC, which
 * the rise and set tests turn into Julian dates before comparing. The tables are constexpr, so
 * they are ready before any test is registered.
 */
#pragma once

#include <array>
#include <ostream>
#include <string_view>

#include "sky/solar_system_body.h"

// Reference values from Astronomy Engine 2.1.19 (npm package astronomy-engine,
// MIT, an implementation independent of ERFA: VSOP87 planets, its own lunar
// theory), printed by tools/sky_reference.js. Observers at sea level:
// tokyo 35.6812 N 139.7671 E, sapporo 43.0642 N 141.3469 E, naha 26.2124 N 127.6809 E.
// Positions topocentric, J2000 axes, light-time corrected, no aberration;
// altitude geometric; rise and set of the upper limb at -34'; times UTC, for
// the local (UTC+9) calendar date of the moment; "-" when none that day.
namespace lumivex::sky::reference {

// One place and time shared by several rows. The name is the key: the rise and set test compares a
// row only under the moment whose name equals the row's, so a new moment needs the same spelling
// in both tables.
struct ReferenceMoment {
    std::string_view name;
    double latitudeDeg;
    double longitudeEastDeg;
    std::string_view utc;               // the moment
    // For Tokyo on 2026-12-16 the moment 12:00Z is 21:00 local time, and the date began at 15:00Z
    // on the 15th, nine hours before midnight UTC. The event tests search the 24 hours from here.
    std::string_view localMidnightUtc;  // start of its local date
};

inline constexpr std::array<ReferenceMoment, 4> kMoments{{
    {"tokyo_2026_12_16", 35.6812, 139.7671, "2026-12-16T12:00:00Z", "2026-12-15T15:00:00Z"},
    {"sapporo_2026_03_20", 43.0642, 141.3469, "2026-03-20T10:00:00Z", "2026-03-19T15:00:00Z"},
    {"naha_2025_08_12", 26.2124, 127.6809, "2025-08-12T15:30:00Z", "2025-08-11T15:00:00Z"},
    {"tokyo_2030_06_01", 35.6812, 139.7671, "2030-06-01T00:00:00Z", "2030-05-31T15:00:00Z"},
}};

// One body at one moment. Nine bodies at four moments give the 36 rows of kBodies; when rows are
// added, the array size must grow with them, since too many initialisers do not compile and too
// few leave empty rows at the end.
struct ReferenceBody {
    std::string_view moment;
    SolarSystemBody body;
    double raDeg;
    double decDeg;
    // Negative below the horizon: the Sun at -54.0492 belongs to 21:00 in Tokyo in December.
    double altitudeDeg;
    // Counted from north through east: at 09:00 local time on 2030-06-01 the Sun stands at
    // 100.6625, a little south of east.
    double azimuthDeg;
    // Smaller is brighter, from about -26.7 for the Sun to 7.96 for Neptune.
    double magnitude;
    // Each of the three events is the one inside the local day, so they need not follow in the
    // order rise, transit, set. Mars over Tokyo on 2026-12-16 transits at 19:40:57Z on the 15th,
    // sets at 02:16:52Z and only then rises, at 13:02:16Z.
    std::string_view riseUtc;
    std::string_view transitUtc;
    std::string_view setUtc;
};

// clang-format off
inline constexpr std::array<ReferenceBody, 36> kBodies{{
    {"tokyo_2026_12_16", SolarSystemBody::Sun, 263.64105, -23.30768, -54.0492, 279.1969, -26.78, "2026-12-15T21:43:36Z", "2026-12-16T02:36:20Z", "2026-12-16T07:29:01Z"},
    {"tokyo_2026_12_16", SolarSystemBody::Moon, 345.33174, -4.31675, 21.8397, 247.4027, -9.77, "2026-12-16T02:06:44Z", "2026-12-16T07:58:54Z", "2026-12-16T13:59:29Z"},
    {"tokyo_2026_12_16", SolarSystemBody::Mercury, 253.87139, -22.90121, -61.5596, 288.5475, -0.75, "2026-12-15T21:02:46Z", "2026-12-16T01:56:19Z", "2026-12-16T06:49:27Z"},
    {"tokyo_2026_12_16", SolarSystemBody::Venus, 217.28839, -11.64825, -65.2006, 17.1624, -4.75, "2026-12-15T18:02:29Z", "2026-12-15T23:31:15Z", "2026-12-16T04:59:45Z"},
    {"tokyo_2026_12_16", SolarSystemBody::Mars, 159.30441, 11.68663, -12.5015, 65.6956, 0.20, "2026-12-16T13:02:16Z", "2026-12-15T19:40:57Z", "2026-12-16T02:16:52Z"},
    {"tokyo_2026_12_16", SolarSystemBody::Jupiter, 149.15196, 13.45309, -3.7223, 70.6696, -2.31, "2026-12-16T12:16:18Z", "2026-12-15T19:01:14Z", "2026-12-16T01:42:11Z"},
    {"tokyo_2026_12_16", SolarSystemBody::Saturn, 7.95197, 0.68883, 41.3359, 232.5815, 0.66, "2026-12-16T03:29:44Z", "2026-12-16T09:33:56Z", "2026-12-15T15:42:02Z"},
    {"tokyo_2026_12_16", SolarSystemBody::Uranus, 60.41176, 20.50851, 69.4554, 133.0457, 5.59, "2026-12-16T05:58:56Z", "2026-12-16T13:03:25Z", "2026-12-15T20:12:00Z"},
    {"tokyo_2026_12_16", SolarSystemBody::Neptune, 1.68864, -0.77845, 36.0739, 237.3299, 7.87, "2026-12-16T03:08:57Z", "2026-12-16T09:08:57Z", "2026-12-15T15:12:53Z"},
    {"sapporo_2026_03_20", SolarSystemBody::Sun, 359.48516, -0.22437, -14.1597, 283.5223, -26.75, "2026-03-19T20:38:47Z", "2026-03-20T02:42:09Z", "2026-03-20T08:46:16Z"},
    {"sapporo_2026_03_20", SolarSystemBody::Moon, 13.94602, 9.15353, 2.7122, 280.2000, -5.87, "2026-03-19T20:53:47Z", "2026-03-20T03:29:58Z", "2026-03-20T10:20:54Z"},
    {"sapporo_2026_03_20", SolarSystemBody::Mercury, 339.37871, -7.51443, -33.3239, 293.8331, 1.19, "2026-03-19T19:48:02Z", "2026-03-20T01:23:02Z", "2026-03-20T06:57:35Z"},
    {"sapporo_2026_03_20", SolarSystemBody::Venus, 15.98508, 5.85642, 1.9234, 276.4116, -3.85, "2026-03-19T21:23:06Z", "2026-03-20T03:47:55Z", "2026-03-20T10:13:46Z"},
    {"sapporo_2026_03_20", SolarSystemBody::Mars, 345.37046, -7.41508, -29.1728, 288.8581, 1.18, "2026-03-19T20:11:09Z", "2026-03-20T01:45:58Z", "2026-03-20T07:21:20Z"},
    {"sapporo_2026_03_20", SolarSystemBody::Jupiter, 106.16876, 22.96808, 69.7379, 187.2841, -2.31, "2026-03-20T02:13:28Z", "2026-03-20T09:49:05Z", "2026-03-19T17:28:32Z"},
    {"sapporo_2026_03_20", SolarSystemBody::Saturn, 4.27345, -0.46361, -10.9023, 279.9183, 0.81, "2026-03-19T21:01:17Z", "2026-03-20T03:02:13Z", "2026-03-20T09:03:15Z"},
    {"sapporo_2026_03_20", SolarSystemBody::Uranus, 55.71417, 19.52813, 39.8924, 259.4868, 5.77, "2026-03-19T23:07:35Z", "2026-03-20T06:27:43Z", "2026-03-20T13:47:52Z"},
    {"sapporo_2026_03_20", SolarSystemBody::Neptune, 1.80921, -0.63685, -12.7915, 281.5445, 7.96, "2026-03-19T20:52:12Z", "2026-03-20T02:52:29Z", "2026-03-20T08:52:47Z"},
    {"naha_2025_08_12", SolarSystemBody::Sun, 142.23685, 14.86581, -49.0187, 358.4270, -26.71, "2025-08-11T21:00:14Z", "2025-08-12T03:34:21Z", "2025-08-12T10:08:06Z"},
    {"naha_2025_08_12", SolarSystemBody::Moon, 2.40410, 1.79974, 43.5874, 114.6115, -11.64, "2025-08-12T12:03:54Z", "2025-08-11T17:30:41Z", "2025-08-11T23:37:29Z"},
    {"naha_2025_08_12", SolarSystemBody::Mercury, 125.63814, 16.55417, -44.7250, 21.1715, 1.37, "2025-08-11T19:54:51Z", "2025-08-12T02:29:38Z", "2025-08-12T09:04:44Z"},
    {"naha_2025_08_12", SolarSystemBody::Venus, 105.31471, 21.77962, -30.8004, 39.2649, -3.95, "2025-08-11T18:17:30Z", "2025-08-12T01:06:02Z", "2025-08-12T07:54:28Z"},
    {"naha_2025_08_12", SolarSystemBody::Mars, 183.11697, -0.83321, -42.4481, 295.1270, 1.60, "2025-08-12T00:17:49Z", "2025-08-12T06:18:20Z", "2025-08-12T12:18:35Z"},
    {"naha_2025_08_12", SolarSystemBody::Jupiter, 104.97208, 22.65803, -29.9121, 38.9312, -1.93, "2025-08-11T18:17:51Z", "2025-08-12T01:07:10Z", "2025-08-12T07:56:28Z"},
    {"naha_2025_08_12", SolarSystemBody::Saturn, 1.70719, -1.89867, 41.9236, 119.2063, 0.66, "2025-08-12T12:13:34Z", "2025-08-11T18:15:43Z", "2025-08-12T00:13:48Z"},
    {"naha_2025_08_12", SolarSystemBody::Uranus, 58.75363, 20.12197, 2.3506, 68.5954, 5.74, "2025-08-11T15:19:50Z", "2025-08-11T22:03:14Z", "2025-08-12T04:46:38Z"},
    {"naha_2025_08_12", SolarSystemBody::Neptune, 1.85225, -0.67399, 42.5622, 117.7813, 7.83, "2025-08-12T12:11:44Z", "2025-08-11T18:16:13Z", "2025-08-12T00:16:42Z"},
    {"tokyo_2030_06_01", SolarSystemBody::Sun, 68.52830, 21.96756, 52.9615, 100.6625, -26.71, "2030-05-31T19:26:37Z", "2030-06-01T02:38:45Z", "2030-06-01T09:51:09Z"},
    {"tokyo_2030_06_01", SolarSystemBody::Moon, 65.80342, 22.04343, 55.1681, 102.7443, -4.05, "2030-05-31T19:08:49Z", "2030-06-01T02:30:54Z", "2030-06-01T09:54:43Z"},
    {"tokyo_2030_06_01", SolarSystemBody::Mercury, 46.03738, 14.52420, 63.9396, 139.4676, -0.21, "2030-05-31T18:22:26Z", "2030-06-01T01:08:43Z", "2030-06-01T07:55:58Z"},
    {"tokyo_2030_06_01", SolarSystemBody::Venus, 32.53179, 11.01685, 65.2563, 171.4329, -3.94, "2030-05-31T17:39:18Z", "2030-06-01T00:14:34Z", "2030-06-01T06:50:31Z"},
    {"tokyo_2030_06_01", SolarSystemBody::Mars, 66.68227, 22.05162, 54.4777, 102.0119, 1.41, "2030-05-31T19:20:35Z", "2030-06-01T02:31:15Z", "2030-06-01T09:42:09Z"},
    {"tokyo_2030_06_01", SolarSystemBody::Jupiter, 227.94083, -16.64318, -64.5838, 313.1645, -2.49, "2030-06-01T08:01:48Z", "2030-06-01T13:13:54Z", "2030-05-31T18:30:20Z"},
    {"tokyo_2030_06_01", SolarSystemBody::Saturn, 57.77906, 18.26075, 59.1436, 116.5018, -0.00, "2030-05-31T18:58:16Z", "2030-06-01T01:55:24Z", "2030-06-01T08:52:35Z"},
    {"tokyo_2030_06_01", SolarSystemBody::Uranus, 76.66350, 22.92869, 46.8618, 93.6575, 5.75, "2030-05-31T19:57:52Z", "2030-06-01T03:10:48Z", "2030-06-01T10:23:46Z"},
    {"tokyo_2030_06_01", SolarSystemBody::Neptune, 11.99069, 3.53079, 54.4036, 209.9155, 7.92, "2030-05-31T16:40:06Z", "2030-05-31T22:52:32Z", "2030-06-01T05:04:58Z"},
}};

struct ReferenceMoonPhase {
    std::string_view moment;
    // From 0 for new to 1 for full. The fraction alone does not tell waxing from waning: 0.0250 at
    // 1.3583 days is a young crescent, while 0.0007 at 29.4077 days is the last trace before the
    // next new moon.
    double litFraction;  // seen from the Earth's centre
    // A lunation averages about 29.53 days, so 18.8460 lies past full moon, with the lit part
    // already down to 0.8678.
    double ageDays;      // since the previous new moon
};

inline constexpr std::array<ReferenceMoonPhase, 4> kMoonPhases{{
    {"tokyo_2026_12_16", 0.4273, 7.4635},
    {"sapporo_2026_03_20", 0.0250, 1.3583},
    {"naha_2025_08_12", 0.8678, 18.8460},
    {"tokyo_2030_06_01", 0.0007, 29.4077},
}};

// Fixed J2000 directions (bright stars, one constellation label) on
// 2026-12-16 12:00 UTC, rise/transit/set on 2026-12-16 (UTC+9).
struct ReferenceFixedDirection {
    // Also becomes the test's name, and GoogleTest accepts only letters, digits and underscores
    // there.
    std::string_view name;
    double latitudeDeg;
    double longitudeEastDeg;
    double raDeg;
    double decDeg;
    double altitudeDeg;
    double azimuthDeg;
    std::string_view riseUtc;
    std::string_view transitUtc;
    std::string_view setUtc;
};

// Two rows cover directions that cross no horizon from Sapporo at latitude 43.0642, where the
// limits are 90 - 43.0642 = 46.9358 and its negative. Kochab at 74.1555 stays up and Canopus at
// -52.6957 stays down, so both have "-" for rise and set, yet both keep a transit, which does not
// depend on being visible.
inline constexpr std::array<ReferenceFixedDirection, 5> kFixedDirections{{
    {"sirius_tokyo", 35.6812, 139.7671, 101.2872, -16.7161, 15.0238, 124.0522, "2026-12-16T10:33:53Z", "2026-12-15T15:50:02Z", "2026-12-15T21:02:15Z"},
    {"kochab_sapporo", 43.0642, 141.3469, 222.6764, 74.1555, 27.1326, 1.1856, "-", "2026-12-15T23:46:38Z", "-"},
    {"achernar_naha", 26.2124, 127.6809, 24.4285, -57.2368, 6.4018, 184.4389, "2026-12-16T08:39:11Z", "2026-12-16T11:27:31Z", "2026-12-16T14:15:51Z"},
    {"canopus_sapporo", 43.0642, 141.3469, 95.988, -52.6957, -14.8719, 151.4606, "-", "2026-12-15T15:22:00Z", "-"},
    {"orion_label_tokyo", 35.6812, 139.7671, 80, 3, 43.7573, 126.6945, "2026-12-16T08:10:54Z", "2026-12-16T14:21:24Z", "2026-12-15T20:35:49Z"},
}};
// clang-format on

// Failure messages name the case instead of dumping its bytes.
inline void PrintTo(const ReferenceBody& row, std::ostream* os)
{
    *os << row.moment << " body " << static_cast<int>(row.body);
}
// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the type it prints; inline lets several test files include the header without duplicate
// definitions.
inline void PrintTo(const ReferenceMoonPhase& row, std::ostream* os)
{
    *os << row.moment;
}
inline void PrintTo(const ReferenceFixedDirection& row, std::ostream* os)
{
    *os << row.name;
}

}  // namespace lumivex::sky::reference
