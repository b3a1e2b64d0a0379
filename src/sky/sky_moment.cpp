#include "sky/sky_moment.h"

#include <erfa.h>
#include <erfam.h>

#include <QTimeZone>
#include <cmath>

#include "sky/delta_t.h"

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

constexpr double kSecondsPerDay = 86400.0;
constexpr double kJulianMillenniumDays = 365250.0;

// The year as Espenak and Meeus count it: mid-month steps.
double decimalYearOf(double jd1, double jd2)
{
    int year = 0, month = 0, day = 0;
    double fraction = 0.0;
    if (eraJd2cal(jd1, jd2, &year, &month, &day, &fraction) != 0)
        return 2000.0 + (jd1 - ERFA_DJ00 + jd2) / ERFA_DJY;
    return year + (month - 0.5) / 12.0;
}

// Whether ERFA's leap-second table speaks for this date: from 1960 until a
// few years after the library's release (status 0, not "dubious year").
bool leapSecondTableCovers(double jd1, double jd2)
{
    int year = 0, month = 0, day = 0;
    double fraction = 0.0;
    if (eraJd2cal(jd1, jd2, &year, &month, &day, &fraction) != 0)
        return false;
    double taiMinusUtc = 0.0;
    return eraDat(year, month, day, fraction, &taiMinusUtc) == 0;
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
    if (leapSecondTableCovers(jd1, jd2) && eraUtctai(jd1, jd2, &tai1, &tai2) == 0) {
        eraTaitt(tai1, tai2, &moment.ttJd1, &moment.ttJd2);
        return moment;
    }
    // The clock is UT1 here: the ΔT model carries the Earth's slowing.
    moment.ttJd2 += deltaTSecondsOfYear(decimalYearOf(jd1, jd2)) / kSecondsPerDay;
    return moment;
}

double deltaTSeconds(const SkyMoment& moment)
{
    return ((moment.ttJd1 - moment.ut1Jd1) + (moment.ttJd2 - moment.ut1Jd2)) * kSecondsPerDay;
}

bool ephemeridesCover(const SkyMoment& moment)
{
    const double daysFromJ2000 = (moment.ttJd1 - ERFA_DJ00) + moment.ttJd2;
    return std::abs(daysFromJ2000) <= kJulianMillenniumDays;
}

QString outsideEphemeridesText()
{
    return QStringLiteral("惑星の位置を計算できるのは %1 年から %2 年までです")
        .arg(kFirstEphemerisYear)
        .arg(kLastEphemerisYear);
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
