/*
 * Reads clock times in a zone and describes the zone's offset, with care for the hours around a
 * clock change. A reading is first checked against what Qt made of it, which catches skipped
 * times, and then searched for a second instant with the same clock time. That search compares the
 * zone's offsets on either side of the moment.
 */
#include "sky/wall_clock.h"

#include <array>
#include <cstdlib>

namespace lumivex::sky {
namespace {

constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerMinute = 60;
// Zones change their offset by at most a few hours at once; looking this far
// either side of a moment finds the other offset of any change near it.
constexpr int kLookAsideSeconds = 3 * kSecondsPerHour;

// The other instant at which `dateTime`'s clock reads the same, if any.
std::optional<QDateTime> twinOf(const QDateTime& dateTime)
{
    const QTimeZone zone = dateTime.timeZone();
    const QDateTime utc = dateTime.toUTC();
    const int offset = zone.offsetFromUtc(utc);
    // New York's 01:30 EDT is 05:30 UTC at -14400 s. Three hours later the offset is -18000 s, so
    // the candidate is 3600 s on, 06:30 UTC, which reads 01:30 EST.
    for (const int aside : std::array{-kLookAsideSeconds, kLookAsideSeconds}) {
        const int other = zone.offsetFromUtc(utc.addSecs(aside));
        if (other == offset)
            continue;
        const QDateTime twin = utc.addSecs(offset - other);
        // The candidate counts only if the other offset really applies there. For 00:30 EDT the
        // candidate is 05:30 UTC, still at -14400 s, so it is rejected.
        if (zone.offsetFromUtc(twin) == other)
            return twin.toTimeZone(zone);
    }
    return std::nullopt;
}

}  // namespace

QString utcOffsetText(int offsetSeconds)
{
    if (offsetSeconds == 0)
        return QStringLiteral("UTC");
    const int magnitude = std::abs(offsetSeconds);
    const int hours = magnitude / kSecondsPerHour;
    // Leftover seconds are dropped: 20700 s gives 5 hours and 45 minutes.
    const int minutes = magnitude % kSecondsPerHour / kSecondsPerMinute;
    QString text =
        QStringLiteral("UTC%1%2").arg(offsetSeconds > 0 ? QLatin1Char('+') : QLatin1Char('-')).arg(hours);
    if (minutes != 0)
        text += QStringLiteral(":%1").arg(minutes, 2, 10, QLatin1Char('0'));
    return text;
}

QString zoneText(const QDateTime& dateTime)
{
    const QString offset = utcOffsetText(dateTime.offsetFromUtc());
    const QString abbreviation = dateTime.timeZoneAbbreviation();
    // Zones without letters of their own abbreviate to "+09" or "UTC".
    const bool hasLetters = !abbreviation.isEmpty() && abbreviation.front().isLetter() &&
                            !abbreviation.startsWith(QLatin1String("UTC")) &&
                            !abbreviation.startsWith(QLatin1String("GMT"));
    return hasLetters ? abbreviation + QLatin1Char(' ') + offset : offset;
}

bool clockTimeRepeats(const QDateTime& dateTime)
{
    // Validity is tested first, so an invalid date-time never reaches the offset search.
    return dateTime.isValid() && twinOf(dateTime).has_value();
}

WallClockReading wallClockIn(const QDate& date, const QTime& time, const QTimeZone& zone)
{
    // Qt may answer a skipped time with an invalid value or a shifted one; comparing date and time
    // with the request catches both.
    QDateTime dateTime(date, time, zone);
    if (!dateTime.isValid() || dateTime.date() != date || dateTime.time() != time)
        return WallClockReading{
            std::nullopt,
            QStringLiteral("%1 %2 は %3 では夏時間への切り替えで飛ばされる時刻です")
                .arg(date.toString(Qt::ISODate), time.toString(QStringLiteral("HH:mm:ss")),
                     QString::fromUtf8(zone.id())),
            {}};
    const std::optional<QDateTime> twin = twinOf(dateTime);
    if (!twin)
        return WallClockReading{dateTime, {}, {}};
    // The comparison is between instants, so the earlier showing is chosen whichever of the two Qt
    // picked.
    const QDateTime first = *twin < dateTime ? *twin : dateTime;
    const QDateTime second = *twin < dateTime ? dateTime : *twin;
    return WallClockReading{
        first,
        {},
        QStringLiteral(
            "%1 %2 は %3 では時計を戻すため二度あります。一度目（%4）の方にしました（二度目は %5）")
            .arg(date.toString(Qt::ISODate), time.toString(QStringLiteral("HH:mm")),
                 QString::fromUtf8(zone.id()), zoneText(first), zoneText(second))};
}

}  // namespace lumivex::sky
