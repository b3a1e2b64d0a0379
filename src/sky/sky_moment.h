#pragma once

#include <QDateTime>
#include <optional>

namespace lumivex::sky {

// One instant on the time scales the ephemerides need, each as a two-part
// Julian date. UT1 is taken equal to UTC: |UT1 - UTC| < 0.9 s turns the sky
// by under 14 arcseconds, far below what a chart or a rise time shows.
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

// A UTC Julian date as a Qt date-time in UTC, to the second.
QDateTime utcDateTimeOfJd(double utcJd);

}  // namespace lumivex::sky
