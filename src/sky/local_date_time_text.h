#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <optional>

namespace lumivex::sky {

// The years a typed date may name. Year 1 to 9999 covers the four-digit
// dates people write, and ERFA computes well beyond it either way.
inline constexpr int kFirstTypedYear = 1;
inline constexpr int kLastTypedYear = 9999;

// "YYYY-MM-DD HH:MM" or "YYYY-MM-DD HH:MM:SS" (a T may stand for the space)
// read as a wall-clock time in `zone`. Either the date-time or, in Japanese,
// what is wrong with the text: its form, a year outside the range above, a
// day the month lacks, a time past 23:59:59, or a time the zone skips when
// its clocks go forward.
struct LocalDateTimeRead {
    std::optional<QDateTime> dateTime;
    QString problem;
};
LocalDateTimeRead localDateTimeFromText(const QString& text, const QTimeZone& zone);

}  // namespace lumivex::sky
