#include "sky/sky_moment.h"

#include <erfa.h>
#include <erfam.h>

#include <QTimeZone>
#include <cmath>

namespace lumivex::sky {
namespace {

// Qt counts years 1 BC, 2 BC as -1, -2 with no year 0; ERFA counts them
// astronomically as 0, -1.
int erfaYearOf(int qtYear)
{
    return qtYear < 0 ? qtYear + 1 : qtYear;
}

int qtYearOf(int erfaYear)
{
    return erfaYear <= 0 ? erfaYear - 1 : erfaYear;
}

}  // namespace

std::optional<SkyMoment> skyMomentAt(const QDateTime& dateTime)
{
    if (!dateTime.isValid())
        return std::nullopt;
    const QDateTime utc = dateTime.toUTC();
    const QDate date = utc.date();
    const QTime time = utc.time();
    double jd1 = 0.0;
    double jd2 = 0.0;
    const double seconds = time.second() + time.msec() / 1000.0;
    if (eraDtf2d("UTC", erfaYearOf(date.year()), date.month(), date.day(), time.hour(), time.minute(),
                 seconds, &jd1, &jd2) < 0)
        return std::nullopt;
    return skyMomentFromUtcJd(jd1 + jd2);
}

SkyMoment skyMomentFromUtcJd(double utcJd)
{
    // Split at the preceding midnight so the fraction keeps full precision.
    const double jd1 = std::floor(utcJd - 0.5) + 0.5;
    const double jd2 = utcJd - jd1;
    SkyMoment moment{jd1, jd2, jd1, jd2, jd1, jd2};
    double tai1 = 0.0;
    double tai2 = 0.0;
    // Status 1 ("dubious year") only means the leap-second table may be out
    // of date for far-future dates; the offset used is still the latest known.
    if (eraUtctai(jd1, jd2, &tai1, &tai2) >= 0)
        eraTaitt(tai1, tai2, &moment.ttJd1, &moment.ttJd2);
    return moment;
}

QDateTime utcDateTimeOfJd(double utcJd)
{
    const double jd1 = std::floor(utcJd - 0.5) + 0.5;
    int year = 0, month = 0, day = 0;
    int hmsf[4] = {0, 0, 0, 0};
    if (eraD2dtf("UTC", 0, jd1, utcJd - jd1, &year, &month, &day, hmsf) < 0)
        return {};
    return QDateTime(QDate(qtYearOf(year), month, day), QTime(hmsf[0], hmsf[1], hmsf[2]), QTimeZone::utc());
}

}  // namespace lumivex::sky
