#pragma once

#include <QString>
#include <array>

namespace lumivex::sky {

enum class SolarSystemBody { Sun, Moon, Mercury, Venus, Mars, Jupiter, Saturn, Uranus, Neptune };

// In the order the viewer lists them.
inline constexpr std::array<SolarSystemBody, 9> kSolarSystemBodies{
    SolarSystemBody::Sun,    SolarSystemBody::Moon,   SolarSystemBody::Mercury,
    SolarSystemBody::Venus,  SolarSystemBody::Mars,   SolarSystemBody::Jupiter,
    SolarSystemBody::Saturn, SolarSystemBody::Uranus, SolarSystemBody::Neptune,
};

// 太陽, 月, 水星, ...
QString japaneseNameOf(SolarSystemBody body);

}  // namespace lumivex::sky
