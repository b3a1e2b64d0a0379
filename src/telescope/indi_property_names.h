/*
 * Spells the INDI property names in one place and tells, by name, which properties' news is worth
 * copying.
 */
#pragma once

#include <cstring>

namespace lumivex::telescope {

// The INDI properties the viewer reads or sends; the client copies no others.
inline constexpr const char* kOfDateCoordinates = "EQUATORIAL_EOD_COORD";
inline constexpr const char* kJ2000Coordinates = "EQUATORIAL_COORD";
inline constexpr const char* kOnCoordinateSet = "ON_COORD_SET";
inline constexpr const char* kAbortMotion = "TELESCOPE_ABORT_MOTION";
inline constexpr const char* kTrackState = "TELESCOPE_TRACK_STATE";
inline constexpr const char* kConnection = "CONNECTION";
inline constexpr const char* kDriverInfo = "DRIVER_INFO";

// Matches whole names, case included; name must not be null. ON_COORD_SET is left out because the
// viewer sends it but does not read it.
inline bool isPropertyOfInterest(const char* name)
{
    for (const char* wanted :
         {kOfDateCoordinates, kJ2000Coordinates, kTrackState, kConnection, kDriverInfo, kAbortMotion}) {
        if (std::strcmp(name, wanted) == 0)
            return true;
    }
    return false;
}

}  // namespace lumivex::telescope
