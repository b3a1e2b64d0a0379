#pragma once

#include "sky/horizontal_coordinates.h"
#include "sky/observer_place.h"
#include "sky/sky_moment.h"
#include "sky/solar_system_body.h"

namespace lumivex::sky {

// Where a body is seen from a place at a moment: J2000 axes, light-time
// corrected, parallax included, as the charts draw it tonight.
EquatorialJ2000 bodyDirectionFrom(SolarSystemBody body, const SkyMoment& moment, const ObserverPlace& place);

}  // namespace lumivex::sky
