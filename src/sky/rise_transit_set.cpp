#include "sky/rise_transit_set.h"

#include <erfa.h>
#include <erfam.h>

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "sky/body_position.h"
#include "sky/earth_orientation.h"

namespace lumivex::sky {
namespace {

// Standard horizontal refraction at the horizon (as used by the
// Astronomical Almanac for sunrise and sunset), degrees.
constexpr double kHorizonRefractionDeg = 34.0 / 60.0;
// Sampling finer than any rise-to-set interval that matters; the crossing is
// then pinned down by bisection.
constexpr double kSampleStepDays = 10.0 / 1440.0;
constexpr int kBisections = 24;

// Where a target is at a moment: J2000 direction from the observer, and the
// altitude of its centre at which its upper limb touches the refracted horizon.
struct TargetSighting {
    EquatorialJ2000 direction;
    double horizonAltitudeDeg = 0.0;
};
using TargetAt = std::function<TargetSighting(const SkyMoment&, const double observerAu[3])>;

struct LocalSky {
    double altitudeAboveHorizonDeg = 0.0;
    double hourAngleRad = 0.0;  // -pi .. pi
};

class DaySearch {
public:
    DaySearch(const LocalDay& day, const ObserverPlace& place, TargetAt target)
        : place_(place),
          target_(std::move(target)),
          middle_(skyMomentFromUtcJd(0.5 * (day.startUtcJd + day.endUtcJd))),
          middleOrientation_(earthOrientationAt(middle_))
    {
    }

    LocalSky at(double jd) const
    {
        const SkyMoment moment = skyMomentFromUtcJd(jd);
        const EarthOrientation orientation = earthOrientationNear(middleOrientation_, middle_, moment);
        double observerAu[3];
        observerPositionAu(orientation, place_, observerAu);
        const TargetSighting sighting = target_(moment, observerAu);
        double celestial[3];
        unitVectorOf(sighting.direction, celestial);
        double terrestrial[3];
        celestialToTerrestrial(orientation, celestial, terrestrial);
        double terrestrialLongitudeRad = 0.0;
        double decRad = 0.0;
        eraC2s(terrestrial, &terrestrialLongitudeRad, &decRad);
        const double hourAngleRad = eraAnpm(place_.longitudeEastDeg * ERFA_DD2R - terrestrialLongitudeRad);
        double azimuthRad = 0.0;
        double altitudeRad = 0.0;
        eraHd2ae(hourAngleRad, decRad, place_.latitudeDeg * ERFA_DD2R, &azimuthRad, &altitudeRad);
        return LocalSky{altitudeRad * ERFA_DR2D - sighting.horizonAltitudeDeg, hourAngleRad};
    }

private:
    ObserverPlace place_;
    TargetAt target_;
    SkyMoment middle_;
    EarthOrientation middleOrientation_;
};

// The Earth's path round the Sun over one day, from a single ERFA call:
// position, velocity and the Sun's pull at the middle of the day. Half a day
// away the neglected terms (the Moon's pull, the change in the Sun's) stay
// under 3e-7 au: 0.2" even for Venus at its closest.
class EarthTrack {
public:
    explicit EarthTrack(const SkyMoment& middle) : middle_(middle)
    {
        double barycentric[2][3];
        eraEpv00(middle.ttJd1, middle.ttJd2, heliocentric_, barycentric);
        const double distanceAu = eraPm(heliocentric_[0]);
        // Gaussian gravitational constant (IAU 1976 system of astronomical
        // constants; eraPlan94 uses it too), squared: the Sun's GM in au^3/day^2.
        constexpr double kGaussK = 0.01720209895;
        eraSxp(-kGaussK * kGaussK / (distanceAu * distanceAu * distanceAu), heliocentric_[0],
               accelerationAu_);
    }

    EarthFromSun at(const SkyMoment& moment) const
    {
        const double days = (moment.ttJd1 - middle_.ttJd1) + (moment.ttJd2 - middle_.ttJd2);
        EarthFromSun earth;
        for (int i = 0; i < 3; ++i)
            earth.positionAu[i] =
                heliocentric_[0][i] + heliocentric_[1][i] * days + 0.5 * accelerationAu_[i] * days * days;
        return earth;
    }

private:
    SkyMoment middle_;
    double heliocentric_[2][3];
    double accelerationAu_[3];
};

// The moment in [lowJd, highJd] where `isAfter` turns true, to well under a second.
double bisect(double lowJd, double highJd, const std::function<bool(double)>& isAfter)
{
    for (int i = 0; i < kBisections; ++i) {
        const double middle = 0.5 * (lowJd + highJd);
        (isAfter(middle) ? highJd : lowJd) = middle;
    }
    return 0.5 * (lowJd + highJd);
}

bool isTransitCrossing(const LocalSky& before, const LocalSky& after)
{
    // Hour angle passing 0 upwards; the jump from +pi to -pi is the lower culmination.
    return before.hourAngleRad < 0.0 && after.hourAngleRad >= 0.0 &&
           after.hourAngleRad - before.hourAngleRad < ERFA_DPI;
}

RiseTransitSet searchDay(const LocalDay& day, const ObserverPlace& place, TargetAt target)
{
    const DaySearch search(day, place, std::move(target));
    const int intervals =
        std::max(1, static_cast<int>(std::ceil((day.endUtcJd - day.startUtcJd) / kSampleStepDays)));
    const double stepDays = (day.endUtcJd - day.startUtcJd) / intervals;

    RiseTransitSet result;
    bool everAbove = false;
    LocalSky before = search.at(day.startUtcJd);
    for (int k = 1; k <= intervals; ++k) {
        const double lowJd = day.startUtcJd + (k - 1) * stepDays;
        const double highJd = day.startUtcJd + k * stepDays;
        const LocalSky after = search.at(highJd);
        everAbove = everAbove || before.altitudeAboveHorizonDeg >= 0.0;
        const bool wasUp = before.altitudeAboveHorizonDeg >= 0.0;
        const bool isUp = after.altitudeAboveHorizonDeg >= 0.0;
        if (!wasUp && isUp && !result.riseUtcJd)
            result.riseUtcJd = bisect(
                lowJd, highJd, [&](double jd) { return search.at(jd).altitudeAboveHorizonDeg >= 0.0; });
        if (wasUp && !isUp && !result.setUtcJd)
            result.setUtcJd =
                bisect(lowJd, highJd, [&](double jd) { return search.at(jd).altitudeAboveHorizonDeg < 0.0; });
        if (isTransitCrossing(before, after) && !result.transitUtcJd)
            result.transitUtcJd = bisect(lowJd, highJd, [&](double jd) {
                const double hourAngleRad = search.at(jd).hourAngleRad;
                return hourAngleRad >= 0.0 && hourAngleRad < 0.5 * ERFA_DPI;
            });
        before = after;
    }
    // Events exactly at the next midnight belong to the next day.
    for (std::optional<double>* event : {&result.riseUtcJd, &result.transitUtcJd, &result.setUtcJd}) {
        if (*event && **event >= day.endUtcJd)
            event->reset();
    }
    if (!result.riseUtcJd && !result.setUtcJd)
        result.outcome = everAbove ? DayOutcome::AboveAllDay : DayOutcome::BelowAllDay;
    return result;
}

}  // namespace

std::optional<LocalDay> localDayOf(const QDate& date, const QTimeZone& zone)
{
    const QDateTime start(date, QTime(0, 0), zone);
    const QDateTime end(date.addDays(1), QTime(0, 0), zone);
    const std::optional<SkyMoment> startMoment = skyMomentAt(start);
    const std::optional<SkyMoment> endMoment = skyMomentAt(end);
    if (!date.isValid() || !zone.isValid() || !startMoment || !endMoment)
        return std::nullopt;
    return LocalDay{utcJd(*startMoment), utcJd(*endMoment)};
}

RiseTransitSet riseTransitSetOf(SolarSystemBody body, const LocalDay& day, const ObserverPlace& place)
{
    const EarthTrack earth(skyMomentFromUtcJd(0.5 * (day.startUtcJd + day.endUtcJd)));
    return searchDay(day, place, [body, earth](const SkyMoment& moment, const double observerAu[3]) {
        const BodyPosition position = bodyPositionAt(body, moment, observerAu, earth.at(moment));
        return TargetSighting{position.direction, -kHorizonRefractionDeg - position.semidiameterDeg};
    });
}

RiseTransitSet riseTransitSetOf(const EquatorialJ2000& fixedDirection, const LocalDay& day,
                                const ObserverPlace& place)
{
    return searchDay(day, place, [fixedDirection](const SkyMoment&, const double*) {
        return TargetSighting{fixedDirection, -kHorizonRefractionDeg};
    });
}

RiseTransitSet centreCrossingsOf(SolarSystemBody body, const LocalDay& span, const ObserverPlace& place,
                                 double centreAltitudeDeg)
{
    const EarthTrack earth(skyMomentFromUtcJd(0.5 * (span.startUtcJd + span.endUtcJd)));
    return searchDay(
        span, place, [body, earth, centreAltitudeDeg](const SkyMoment& moment, const double observerAu[3]) {
            const BodyPosition position = bodyPositionAt(body, moment, observerAu, earth.at(moment));
            return TargetSighting{position.direction, centreAltitudeDeg};
        });
}

}  // namespace lumivex::sky
