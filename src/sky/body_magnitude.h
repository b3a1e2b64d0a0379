#pragma once

#include "sky/body_position.h"

namespace lumivex::sky {

// Apparent visual magnitude of a body seen from the position's observer.
double visualMagnitudeOf(SolarSystemBody body, const BodyPosition& position, const SkyMoment& moment);

}  // namespace lumivex::sky
