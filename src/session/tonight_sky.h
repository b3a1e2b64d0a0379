#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <cstddef>
#include <optional>

#include "charts/tonight_overlay.h"
#include "sky/observer_place.h"
#include "sky/rise_transit_set.h"
#include "sky/sky_snapshot.h"

namespace lumivex::session {

enum class SkyStep { MinusTenMinutes, PlusTenMinutes, MinusHour, PlusHour, MinusDay, PlusDay };

// Tonight's sky as the viewer shows it, without widgets: whether it is on,
// the local date and time, and the place. The sky itself is computed on
// demand and kept until the moment or the place changes.
class TonightSky {
public:
    explicit TonightSky(sky::ObserverPlace place = sky::defaultObserverPlace());

    bool isOn() const { return on_; }
    void setOn(bool on) { on_ = on; }

    const sky::ObserverPlace& place() const { return place_; }
    void setPlace(const sky::ObserverPlace& place);
    // The place's zone; the system's when it names none or an unknown one.
    QTimeZone zone() const;

    // In the place's zone, to the minute.
    QDateTime localDateTime() const { return localDateTime_; }
    // False, keeping the time, for a date outside the ephemerides' years.
    bool setLocalDateTime(const QDateTime& dateTime);
    bool step(SkyStep step);

    // 「2026-12-16 21:00 JST UTC+9」: the time with its zone.
    QString timeText() const;
    // 「札幌」, or 「北緯 35.00 東経 139.00」 for a place given by coordinates.
    QString placeText() const;

    // Everything the charts draw; none when off or the moment is out of range.
    std::optional<charts::TonightOverlay> overlay() const;

    // Where body `bodyIndex` (kSolarSystemBodies order) is at the moment
    // set, on or off; none when the moment is out of range.
    std::optional<charts::SkyDirection> bodyDirection(std::size_t bodyIndex) const;

    // The panel for a press on body `bodyIndex` (kSolarSystemBodies order).
    QString bodyPanel(std::size_t bodyIndex) const;
    // What a constellation's panel adds while the sky is on: its label
    // point's altitude now and its rise, transit and set; empty when off.
    QString constellationTonightText(double labelRaDeg, double labelDecDeg) const;

private:
    const sky::SkySnapshot* snapshot() const;
    std::optional<sky::LocalDay> localDay() const;

    bool on_ = false;
    sky::ObserverPlace place_;
    QDateTime localDateTime_;
    mutable std::optional<sky::SkySnapshot> snapshot_;
};

// 「出 17:05  南中 23:40  入 06:15」, or 「一晩中沈まない」/「この日は昇らない」.
QString riseTransitSetText(const sky::RiseTransitSet& events, const QTimeZone& zone);

}  // namespace lumivex::session
