/*
 * Turns a prefectural capital's name into an observer's place, overwriting the name, position and
 * zone of the one passed in.
 */
#include "sky/observer_place.h"

#include "sky/prefectural_capitals.h"

namespace lumivex::sky {

std::optional<ObserverPlace> placeAtCapital(const QString& japaneseName, ObserverPlace from)
{
    const std::optional<PrefecturalCapital> capital = findPrefecturalCapital(japaneseName);
    if (!capital)
        return std::nullopt;
    from.name =
        QString::fromUtf8(capital->japaneseName.data(), static_cast<qsizetype>(capital->japaneseName.size()));
    from.latitudeDeg = capital->latitudeDeg;
    from.longitudeEastDeg = capital->longitudeEastDeg;
    from.timeZoneId = QByteArray(kJapanTimeZoneId);
    return from;
}

ObserverPlace defaultObserverPlace()
{
    // The dereference relies on the capitals' table keeping an entry spelled exactly 東京.
    return *placeAtCapital(QStringLiteral("東京"), ObserverPlace{});
}

}  // namespace lumivex::sky
