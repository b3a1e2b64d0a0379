#pragma once

#include <QStringList>
#include <QTimeZone>
#include <optional>

#include "sky/observer_place.h"

namespace lumivex::sky {

// The sky keys of conf.txt as read, each absent when the file lacks it.
struct SkySettingsText {
    std::optional<QString> place;      // a prefectural capital's Japanese name
    std::optional<QString> latitude;   // decimal degrees, north positive
    std::optional<QString> longitude;  // decimal degrees, east positive
    std::optional<QString> timezone;   // IANA name
    std::optional<QString> sky;        // "now": start with tonight's sky on
};

struct SkySettings {
    ObserverPlace place;
    bool startWithTonightsSky = false;
    QStringList warnings;  // one Japanese console line per bad value
};

// Latitude and longitude, when both usable, override `place`. A capital
// (and the default, 東京) keeps Japan's time; a place given by coordinates
// the system's (`systemZone`). A usable `timezone` is taken for either.
SkySettings skySettingsFrom(const SkySettingsText& text, const QTimeZone& systemZone);

}  // namespace lumivex::sky
