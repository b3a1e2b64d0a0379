#include "sky/fixed_point_events.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

namespace lumivex::sky {
namespace {

// The same horizon as riseTransitSetOf: the standard refraction of 34'.
constexpr double kHorizonAltitudeRad = -34.0 / 60.0 * ERFA_DD2R;
// The Earth's rotation rate in radians per UT1 day (IERS Conventions 2010,
// eq. 5.15: ERA advances 1.00273781191135448 turns a day).
constexpr double kTurnRadPerDay = ERFA_D2PI * 1.00273781191135448;

}  // namespace

RiseTransitSet fixedPointEventsOf(const EquatorialJ2000& direction, const LocalDay& span,
                                  const ObserverPlace& place, const EarthOrientation& orientation,
                                  const SkyMoment& orientationMoment)
{
    // The direction on the true equator and equinox of date.
    double catalogue[3];
    unitVectorOf(direction, catalogue);
    double ofDate[3];
    eraRxp(const_cast<double(*)[3]>(orientation.npb), catalogue, ofDate);
    double raRad = 0.0;
    double decRad = 0.0;
    eraC2s(ofDate, &raRad, &decRad);

    // The local hour angle at the span's start; it then grows at the Earth's
    // rate (sidereal time as earthOrientationNear carries it forward).
    const SkyMoment start = skyMomentFromUtcJd(span.startUtcJd);
    const EarthOrientation atStart = earthOrientationNear(orientation, orientationMoment, start);
    const double longitudeRad = place.longitudeEastDeg * ERFA_DD2R;
    const double startHourAngleRad = eraAnp(atStart.gastRad + longitudeRad - raRad);
    // The first moment from the start at which the hour angle is `hourAngleRad`.
    const auto firstAt = [&](double hourAngleRad) -> std::optional<double> {
        const double jd = span.startUtcJd + eraAnp(hourAngleRad - startHourAngleRad) / kTurnRadPerDay;
        return jd < span.endUtcJd ? std::optional<double>(jd) : std::nullopt;
    };

    RiseTransitSet events;
    events.transitUtcJd = firstAt(0.0);
    const double latitudeRad = place.latitudeDeg * ERFA_DD2R;
    const double denominator = std::cos(latitudeRad) * std::cos(decRad);
    const double cosRiseHourAngle =
        denominator == 0.0
            ? 2.0
            : (std::sin(kHorizonAltitudeRad) - std::sin(latitudeRad) * std::sin(decRad)) / denominator;
    if (cosRiseHourAngle > -1.0 && cosRiseHourAngle < 1.0) {
        const double riseHourAngleRad = std::acos(cosRiseHourAngle);
        events.riseUtcJd = firstAt(-riseHourAngleRad);
        events.setUtcJd = firstAt(riseHourAngleRad);
    }
    if (!events.riseUtcJd && !events.setUtcJd) {
        // Up at the start (and so all span) when its altitude there clears the horizon.
        const double altitudeRad =
            std::asin(std::sin(latitudeRad) * std::sin(decRad) +
                      std::cos(latitudeRad) * std::cos(decRad) * std::cos(startHourAngleRad));
        events.outcome =
            altitudeRad >= kHorizonAltitudeRad ? DayOutcome::AboveAllDay : DayOutcome::BelowAllDay;
    }
    return events;
}

}  // namespace lumivex::sky
