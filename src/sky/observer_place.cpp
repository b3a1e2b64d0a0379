#include "sky/observer_place.h"

#include "sky/prefectural_capitals.h"

namespace lumivex::sky {

ObserverPlace defaultObserverPlace()
{
    const PrefecturalCapital tokyo = *findPrefecturalCapital(QStringLiteral("東京"));
    return ObserverPlace{QString::fromUtf8(tokyo.japaneseName), tokyo.latitudeDeg, tokyo.longitudeEastDeg,
                         QByteArrayLiteral("Asia/Tokyo")};
}

}  // namespace lumivex::sky
