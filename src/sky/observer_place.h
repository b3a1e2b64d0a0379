#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace lumivex::sky {

inline constexpr const char* kJapanTimeZoneId = "Asia/Tokyo";

// Where the sky is seen from. Geodetic WGS84 coordinates, sea level.
struct ObserverPlace {
    QString name;                   // a prefectural capital's Japanese name, or empty
    double latitudeDeg = 0.0;       // north positive
    double longitudeEastDeg = 0.0;  // east positive
    QByteArray timeZoneId;          // IANA name, e.g. "Asia/Tokyo"
};

// `from` moved to the prefectural capital called exactly `japaneseName`: its
// name, position and zone (every capital keeps Japan's time, Asia/Tokyo).
// Absent when no capital has that name.
std::optional<ObserverPlace> placeAtCapital(const QString& japaneseName, ObserverPlace from);

// 東京 in Asia/Tokyo: the place used when nothing else is given.
ObserverPlace defaultObserverPlace();

}  // namespace lumivex::sky
