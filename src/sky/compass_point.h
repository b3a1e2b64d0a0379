#pragma once

#include <QString>

namespace lumivex::sky {

// One of the 16 Japanese compass points for an azimuth from north through
// east: 北、北北東、北東、…、北北西. Each covers 22.5 degrees centred on it.
QString compassPointOf(double azimuthDeg);

}  // namespace lumivex::sky
