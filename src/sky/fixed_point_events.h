#pragma once

#include "sky/earth_orientation.h"
#include "sky/horizontal_coordinates.h"
#include "sky/rise_transit_set.h"

namespace lumivex::sky {

// Rise, transit and set of a fixed catalogue direction, the same events
// riseTransitSetOf finds, worked out from the direction's place of date and
// the Earth's steady turn instead of searched for: two orders of magnitude
// cheaper, for lists of hundreds of points. `orientation` is the Earth's at
// `orientationMoment`, which must lie within a few days of the span.
RiseTransitSet fixedPointEventsOf(const EquatorialJ2000& direction, const LocalDay& span,
                                  const ObserverPlace& place, const EarthOrientation& orientation,
                                  const SkyMoment& orientationMoment);

}  // namespace lumivex::sky
