/*
 * Checks that an azimuth in degrees gets the Japanese name of its compass point, at the edges of a
 * sector and beyond one full turn.
 */
#include "sky/compass_point.h"

#include <gtest/gtest.h>

namespace lumivex::sky {
namespace {

// Sixteen points, 22.5 degrees apart; each reaches 11.25 degrees either side.
TEST(CompassPoint, SixteenJapanesePoints)
{
    struct Case {
        double azimuthDeg;
        const char16_t* point;
    };
    // 11.2 and 11.3 straddle north's edge at 11.25, and 349.0 is north again, being past 348.75.
    // -90 and 450 must wrap to 270 and 90.
    for (const Case& c :
         {Case{0.0, u"北"},       Case{11.2, u"北"},      Case{11.3, u"北北東"},  Case{22.5, u"北北東"},
          Case{45.0, u"北東"},    Case{67.5, u"東北東"},  Case{90.0, u"東"},      Case{135.0, u"南東"},
          Case{157.5, u"南南東"}, Case{180.0, u"南"},     Case{202.5, u"南南西"}, Case{247.5, u"西南西"},
          Case{270.0, u"西"},     Case{292.5, u"西北西"}, Case{315.0, u"北西"},   Case{337.5, u"北北西"},
          Case{349.0, u"北"},     Case{360.0, u"北"},     Case{-90.0, u"西"},     Case{450.0, u"東"}}) {
        EXPECT_EQ(compassPointOf(c.azimuthDeg), QString::fromUtf16(c.point)) << c.azimuthDeg;
    }
}

}  // namespace
}  // namespace lumivex::sky
