/*
 * Turns the place into an observer's offset at the moment, then keeps only the direction of the
 * body's full position.
 */
#include "sky/body_direction.h"

#include "sky/body_position.h"
#include "sky/earth_orientation.h"

namespace lumivex::sky {

EquatorialJ2000 bodyDirectionFrom(SolarSystemBody body, const SkyMoment& moment, const ObserverPlace& place)
{
    double observerAu[3];
    observerPositionAu(earthOrientationAt(moment), place, observerAu);
    return bodyPositionAt(body, moment, observerAu).direction;
}

}  // namespace lumivex::sky
