#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <optional>

#include "sky/sky_moment.h"

namespace lumivex::sky {

// The years a typed date may name: those the ephemerides cover.
inline constexpr int kFirstTypedYear = kFirstEphemerisYear;
inline constexpr int kLastTypedYear = kLastEphemerisYear;

// "YYYY-MM-DD HH:MM" or "YYYY-MM-DD HH:MM:SS" (a T may stand for the space)
// read as a wall-clock time in `zone`. Either the date-time or, in Japanese,
// what is wrong with the text: its form, a year outside the range above, a
// day the month lacks, a time past 23:59:59, or a time the zone skips when
// its clocks go forward. A time the zone shows twice is its first showing,
// and `note` says so (wall_clock.h).
struct LocalDateTimeRead {
    std::optional<QDateTime> dateTime;
    QString problem;
    QString note;
};
LocalDateTimeRead localDateTimeFromText(const QString& text, const QTimeZone& zone);

}  // namespace lumivex::sky
