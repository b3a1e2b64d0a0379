/*
 * Checks the turning of J2000 directions into altitude and azimuth against reference rows, each
 * for its own place but all at one instant.
 */
#include "sky/horizontal_coordinates.h"

#include <gtest/gtest.h>

#include "reference_ephemeris.h"
#include "sky_test_support.h"

namespace lumivex::sky {
namespace {

using namespace lumivex::sky::testing;

class FixedDirectionAgainstReference : public ::testing::TestWithParam<reference::ReferenceFixedDirection> {};

// Precession, nutation and sidereal time for a catalogue direction. Astronomy
// Engine's values include annual aberration (up to 20"), ours do not.
TEST_P(FixedDirectionAgainstReference, AltitudeAndAzimuthWithinAnArcminute)
{
    const reference::ReferenceFixedDirection& expected = GetParam();
    // The moment is fixed here, not read from the row, so the altitudes and azimuths in the table
    // must belong to this same instant.
    const Horizontal horizontal = horizontalOf(EquatorialJ2000{expected.raDeg, expected.decDeg},
                                               earthOrientationAt(momentOfUtc("2026-12-16T12:00:00Z")),
                                               placeAt(expected.latitudeDeg, expected.longitudeEastDeg));
    // Altitudes are in degrees, so one arcminute is 1/60. Azimuth needs the altitude as well:
    // circles of equal altitude shrink towards the zenith, where a large azimuth difference is a
    // small angle on the sky.
    EXPECT_NEAR(horizontal.altitudeDeg, expected.altitudeDeg, 1.0 / 60.0);
    EXPECT_LT(azimuthSkyErrorArcmin(horizontal.azimuthDeg, expected.azimuthDeg, expected.altitudeDeg), 1.0)
        << "azimuth " << horizontal.azimuthDeg;
}

INSTANTIATE_TEST_SUITE_P(AstronomyEngine, FixedDirectionAgainstReference,
                         ::testing::ValuesIn(reference::kFixedDirections),
                         [](const ::testing::TestParamInfo<reference::ReferenceFixedDirection>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace lumivex::sky
