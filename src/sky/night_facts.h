#pragma once

#include <QDate>
#include <QTimeZone>
#include <optional>
#include <vector>

#include "sky/moon_phase.h"
#include "sky/observer_place.h"
#include "sky/rise_transit_set.h"

namespace lumivex::sky {

// A stretch of time as UTC Julian dates, start before end.
struct TimeSpan {
    double startUtcJd = 0.0;
    double endUtcJd = 0.0;

    bool contains(double utcJd) const { return utcJd >= startUtcJd && utcJd <= endUtcJd; }
    double lengthDays() const { return endUtcJd - startUtcJd; }
};

// How dark the night gets: the Sun's lowest point against the twilight limits.
enum class Darkness {
    Astronomical,  // below -18 degrees: a fully dark sky
    Nautical,      // lowest between -12 and -18: no astronomical darkness
    Civil,         // lowest between -6 and -12
    Twilight,      // sets, but stays above -6
    SunUp,         // the midnight sun
};

// One night seen from one place: the evening of a local date to the next
// morning. Times are UTC Julian dates; absent when that event does not
// happen between the date's noon and the next noon.
struct NightFacts {
    TimeSpan window;  // local noon to the next local noon
    std::optional<double> sunsetUtcJd;
    std::optional<double> civilDuskUtcJd;
    std::optional<double> nauticalDuskUtcJd;
    std::optional<double> astronomicalDuskUtcJd;
    std::optional<double> astronomicalDawnUtcJd;
    std::optional<double> nauticalDawnUtcJd;
    std::optional<double> civilDawnUtcJd;
    std::optional<double> sunriseUtcJd;
    std::optional<double> moonriseUtcJd;
    std::optional<double> moonsetUtcJd;
    Darkness darkness = Darkness::Astronomical;
    // The darkest part of the night: astronomical darkness when there is
    // some, else the darkest twilight the night reaches, else two hours
    // round local midnight under the midnight sun.
    TimeSpan dark;
    // The parts of `dark` with the Moon below the horizon.
    std::vector<TimeSpan> darkWithoutMoon;
    // The Moon at the middle of `dark`.
    MoonPhase moon;
};

// The sky's twilight limits: the Sun's centre, geometric, degrees.
inline constexpr double kCivilTwilightDeg = -6.0;
inline constexpr double kNauticalTwilightDeg = -12.0;
inline constexpr double kAstronomicalTwilightDeg = -18.0;

// Local noon of `evening` to local noon of the next day; absent for a date
// the zone or the time scales cannot place.
std::optional<TimeSpan> nightWindowOf(const QDate& evening, const QTimeZone& zone);

std::optional<NightFacts> nightFactsOf(const QDate& evening, const ObserverPlace& place,
                                       const QTimeZone& zone);

}  // namespace lumivex::sky
