/*
 * Works out how a target crosses one night: when it rises, transits and sets, the best moment in
 * the dark, how far it then is from the Moon and, for a body, how bright. The constructor computes
 * the Earth's orientation once, for the middle of the noon-to-noon window, and other moments get
 * theirs from it through earthOrientationNear. passOf finds the events first because bestInside
 * needs the transit, then evaluates distance and magnitude at the moment chosen.
 */
#include "sky/night_pass.h"

#include <erfa.h>
#include <erfam.h>

#include "sky/body_magnitude.h"
#include "sky/body_position.h"
#include "sky/fixed_point_events.h"

namespace lumivex::sky {
namespace {

double separationDeg(const EquatorialJ2000& a, const EquatorialJ2000& b)
{
    return eraSeps(a.raDeg * ERFA_DD2R, a.decDeg * ERFA_DD2R, b.raDeg * ERFA_DD2R, b.decDeg * ERFA_DD2R) *
           ERFA_DR2D;
}

// The LocalDay made here runs noon to noon, so an evening rise and a set after midnight fall in
// one search.
LocalDay asLocalDay(const TimeSpan& span)
{
    return LocalDay{span.startUtcJd, span.endUtcJd};
}

}  // namespace

// middle_ must stay declared before middleOrientation_: members are initialised in declaration
// order, and the orientation is computed from it.
NightSky::NightSky(const NightFacts& facts, const ObserverPlace& place)
    : facts_(facts),
      place_(place),
      middle_(skyMomentFromUtcJd(0.5 * (facts.window.startUtcJd + facts.window.endUtcJd))),
      middleOrientation_(earthOrientationAt(middle_))
{
}

// A fixed point ignores the time. A body is seen from the place itself, which can shift the Moon
// by about a degree against the view from the Earth's centre.
EquatorialJ2000 NightSky::directionAt(const NightTarget& target, double utcJd) const
{
    if (!target.body)
        return target.direction;
    const SkyMoment moment = skyMomentFromUtcJd(utcJd);
    const EarthOrientation orientation = earthOrientationNear(middleOrientation_, middle_, moment);
    double observerAu[3];
    observerPositionAu(orientation, place_, observerAu);
    return bodyPositionAt(*target.body, moment, observerAu).direction;
}

Horizontal NightSky::horizontalAt(const NightTarget& target, double utcJd) const
{
    const SkyMoment moment = skyMomentFromUtcJd(utcJd);
    const EarthOrientation orientation = earthOrientationNear(middleOrientation_, middle_, moment);
    return horizontalOf(directionAt(target, utcJd), orientation, place_);
}

std::optional<BestMoment> NightSky::bestInside(const NightTarget& target, const RiseTransitSet& events,
                                               std::span<const TimeSpan> spans) const
{
    // Over a night the altitude rises to the transit and falls after it, so
    // the highest point of a span is its transit or one of its ends.
    std::optional<BestMoment> best;
    const auto consider = [&](double utcJd, bool atTransit) {
        const Horizontal horizontal = horizontalAt(target, utcJd);
        if (!best || horizontal.altitudeDeg > best->horizontal.altitudeDeg)
            best = BestMoment{utcJd, horizontal, atTransit};
    };
    for (const TimeSpan& span : spans) {
        if (events.transitUtcJd && span.contains(*events.transitUtcJd)) {
            // The transit is the best moment whenever it is in the dark.
            return BestMoment{*events.transitUtcJd, horizontalAt(target, *events.transitUtcJd), true};
        }
    }
    // With no transit in the spans, the highest end wins, the earlier one on a tie: ends at 20, 35
    // and 30 degrees give 35. No spans give no moment.
    for (const TimeSpan& span : spans) {
        consider(span.startUtcJd, false);
        consider(span.endUtcJd, false);
    }
    return best;
}

NightPass NightSky::passOf(const NightTarget& target) const
{
    NightPass pass;
    const LocalDay window = asLocalDay(facts_.window);
    pass.events = target.body
                      ? riseTransitSetOf(*target.body, window, place_)
                      : fixedPointEventsOf(target.direction, window, place_, middleOrientation_, middle_);
    const TimeSpan dark[] = {facts_.dark};
    // One span always yields a moment, so the dereference holds; darkWithoutMoon may be empty, so
    // its result stays optional.
    pass.best = *bestInside(target, pass.events, dark);
    pass.bestWithoutMoon = bestInside(target, pass.events, facts_.darkWithoutMoon);
    const NightTarget moon{{}, SolarSystemBody::Moon};
    pass.moonDistanceDeg =
        separationDeg(directionAt(target, pass.best.utcJd), directionAt(moon, pass.best.utcJd));
    // A fixed point keeps the default 0.0, which is not a measured magnitude.
    if (target.body) {
        const SkyMoment moment = skyMomentFromUtcJd(pass.best.utcJd);
        const EarthOrientation orientation = earthOrientationNear(middleOrientation_, middle_, moment);
        double observerAu[3];
        observerPositionAu(orientation, place_, observerAu);
        pass.visualMagnitude =
            visualMagnitudeOf(*target.body, bodyPositionAt(*target.body, moment, observerAu), moment);
    }
    return pass;
}

}  // namespace lumivex::sky
