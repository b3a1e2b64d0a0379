/*
 * Names the compass point nearest an azimuth, accepting negative angles and more than a full turn.
 */
#include "sky/compass_point.h"

#include <array>
#include <cmath>

namespace lumivex::sky {

QString compassPointOf(double azimuthDeg)
{
    static const std::array<const char16_t*, 16> kPoints{
        u"北", u"北北東", u"北東", u"東北東", u"東", u"東南東", u"南東", u"南南東",
        u"南", u"南南西", u"南西", u"西南西", u"西", u"西北西", u"北西", u"北北西",
    };
    const double wrapped = std::fmod(std::fmod(azimuthDeg, 360.0) + 360.0, 360.0);
    // 350 degrees gives 15.56, rounds to 16, and the modulo makes it 0, north.
    const auto sector = static_cast<std::size_t>(std::lround(wrapped / 22.5)) % kPoints.size();
    return QString::fromUtf16(kPoints[sector]);
}

}  // namespace lumivex::sky
