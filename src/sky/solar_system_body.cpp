/*
 * Maps each listed body to its fixed Japanese name.
 */
#include "sky/solar_system_body.h"

namespace lumivex::sky {

QString japaneseNameOf(SolarSystemBody body)
{
    // There is no default label, so a compiler can warn when a new enumerator has no name.
    switch (body) {
    case SolarSystemBody::Sun: return QStringLiteral("太陽");
    case SolarSystemBody::Moon: return QStringLiteral("月");
    case SolarSystemBody::Mercury: return QStringLiteral("水星");
    case SolarSystemBody::Venus: return QStringLiteral("金星");
    case SolarSystemBody::Mars: return QStringLiteral("火星");
    case SolarSystemBody::Jupiter: return QStringLiteral("木星");
    case SolarSystemBody::Saturn: return QStringLiteral("土星");
    case SolarSystemBody::Uranus: return QStringLiteral("天王星");
    case SolarSystemBody::Neptune: return QStringLiteral("海王星");
    }
    // Reached only by a value cast from outside the enumerators; the result is a null string.
    return {};
}

}  // namespace lumivex::sky
