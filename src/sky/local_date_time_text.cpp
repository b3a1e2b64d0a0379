#include "sky/local_date_time_text.h"

#include <QRegularExpression>

#include "sky/wall_clock.h"

namespace lumivex::sky {
namespace {

LocalDateTimeRead refused(QString problem)
{
    return LocalDateTimeRead{std::nullopt, std::move(problem), {}};
}

}  // namespace

LocalDateTimeRead localDateTimeFromText(const QString& text, const QTimeZone& zone)
{
    // The year may carry a sign or any number of digits, so that a year out
    // of range is told as such rather than as a malformed date.
    static const QRegularExpression form(
        QStringLiteral("^([+-]?\\d+)-(\\d{2})-(\\d{2})[ T](\\d{2}):(\\d{2})(?::(\\d{2}))?$"));
    const QRegularExpressionMatch parts = form.match(text.trimmed());
    if (!parts.hasMatch())
        return refused(
            QStringLiteral("日時の形が違います（\"YYYY-MM-DD HH:MM\" か \"YYYY-MM-DD HH:MM:SS\"）"));

    bool yearIsNumber = false;
    const int year = parts.captured(1).toInt(&yearIsNumber);
    if (!yearIsNumber || year < kFirstTypedYear || year > kLastTypedYear)
        return refused(
            QStringLiteral("年 %1 は扱えません（%2）").arg(parts.captured(1), outsideEphemeridesText()));
    const int month = parts.captured(2).toInt();
    const int day = parts.captured(3).toInt();
    if (month < 1 || month > 12)
        return refused(QStringLiteral("%1 月はありません（1 月から 12 月まで）").arg(month));
    const QDate date(year, month, day);
    if (!date.isValid())
        return refused(QStringLiteral("%1 年 %2 月 %3 日はありません（その月は %4 日まで）")
                           .arg(year)
                           .arg(month)
                           .arg(day)
                           .arg(QDate(year, month, 1).daysInMonth()));

    const int hour = parts.captured(4).toInt();
    const int minute = parts.captured(5).toInt();
    const int second = parts.captured(6).isEmpty() ? 0 : parts.captured(6).toInt();
    const QTime time(hour, minute, second);
    if (!time.isValid())
        return refused(QStringLiteral("時刻 %1 はありません（00:00:00 から 23:59:59 まで）")
                           .arg(text.trimmed().section(QRegularExpression(QStringLiteral("[ T]")), 1)));

    // Read apart and joined in the zone, so the reading never passes through
    // the system's zone.
    const WallClockReading reading = wallClockIn(date, time, zone);
    return LocalDateTimeRead{reading.dateTime, reading.problem, reading.note};
}

}  // namespace lumivex::sky
