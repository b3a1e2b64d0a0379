#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace lumivex::sky {

// One instant on the time scales the ephemerides need, each as a two-part
// Julian date. The clock (utc) is civil time: UTC with leap seconds from
// 1960 while ERFA's leap-second table is current, and UT1 before and after.
// Within the table's years UT1 is taken equal to UTC (|UT1 - UTC| < 0.9 s
// turns the sky by under 14 arcseconds) and TT = TAI + 32.184 s; outside
// them TT = UT1 + ΔT from the Espenak-Meeus polynomials (delta_t.h).
struct SkyMoment {
    double utcJd1 = 0.0;
    double utcJd2 = 0.0;
    double ut1Jd1 = 0.0;
    double ut1Jd2 = 0.0;
    double ttJd1 = 0.0;
    double ttJd2 = 0.0;
};

// The moment of a date-time in any zone (Qt converts local time to UTC).
// Absent for an invalid date-time or one outside ERFA's calendar.
std::optional<SkyMoment> skyMomentAt(const QDateTime& dateTime);

// The moment of a UTC Julian date (ERFA's quasi-JD form, one part).
SkyMoment skyMomentFromUtcJd(double utcJd);

// The UTC Julian date of a moment, as one number (resolution ~20 microseconds).
inline double utcJd(const SkyMoment& moment)
{
    return moment.utcJd1 + moment.utcJd2;
}

// TT - UT1 at the moment, in seconds.
double deltaTSeconds(const SkyMoment& moment);

// The ephemerides' own span: eraPlan94 is fitted for J2000 ± 1000 Julian
// years of TT (999-12-24 to 3000-01-08); the planets stray beyond it.
bool ephemeridesCover(const SkyMoment& moment);

// The years wholly inside that span, for what the user may ask for.
inline constexpr int kFirstEphemerisYear = 1000;
inline constexpr int kLastEphemerisYear = 2999;

// In Japanese, why a moment outside the span is refused.
QString outsideEphemeridesText();

// A UTC Julian date as a Qt date-time in UTC, to the second.
QDateTime utcDateTimeOfJd(double utcJd);

}  // namespace lumivex::sky
