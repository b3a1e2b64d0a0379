#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QTimeZone>
#include <optional>

namespace lumivex::sky {

// An offset from UTC as people write it: 「UTC+9」「UTC-3:30」「UTC」.
QString utcOffsetText(int offsetSeconds);

// The zone beside a time: its abbreviation there and then when it has
// letters, and its offset: 「JST UTC+9」「EDT UTC-4」「UTC+5:45」.
QString zoneText(const QDateTime& dateTime);

// Whether the clock time of `dateTime` (to the second) is read twice in its
// zone, as 01:30 is when the clocks go back at 02:00.
bool clockTimeRepeats(const QDateTime& dateTime);

// A date and clock time read in a zone. A time the clocks skip is refused
// (problem, in Japanese); a time they show twice is taken at its first
// showing, and the note says so and names both (in Japanese).
struct WallClockReading {
    std::optional<QDateTime> dateTime;
    QString problem;
    QString note;
};
WallClockReading wallClockIn(const QDate& date, const QTime& time, const QTimeZone& zone);

}  // namespace lumivex::sky
