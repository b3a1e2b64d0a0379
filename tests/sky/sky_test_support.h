#pragma once

#include <string>
#include <string_view>

#include "sky/observer_place.h"
#include "sky/sky_moment.h"
#include "sky/solar_system_body.h"

namespace lumivex::sky::testing {

// "2026-12-16T12:00:00Z" as a moment; the test fails loudly on bad text.
SkyMoment momentOfUtc(std::string_view isoUtc);
double utcJdOf(std::string_view isoUtc);

ObserverPlace placeAt(double latitudeDeg, double longitudeEastDeg, const char* zone = "Asia/Tokyo");

// Great-circle separation, via ERFA.
double separationArcmin(double ra1Deg, double dec1Deg, double ra2Deg, double dec2Deg);

// Azimuth difference in arcminutes of sky at that altitude, wrap-safe.
double azimuthSkyErrorArcmin(double azimuth1Deg, double azimuth2Deg, double altitudeDeg);

// Test names: "Moon", "Saturn".
std::string englishNameOf(SolarSystemBody body);

}  // namespace lumivex::sky::testing
