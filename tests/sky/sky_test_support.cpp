/*
 * Builds moments and places for tests from plain values, measures angular errors in arcminutes
 * from inputs in degrees, and gives bodies English names.
 */
#include "sky_test_support.h"

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>
#include <cmath>

namespace lumivex::sky::testing {

SkyMoment momentOfUtc(std::string_view isoUtc)
{
    const QDateTime utc = QDateTime::fromString(QString::fromUtf8(isoUtc.data(), isoUtc.size()), Qt::ISODate);
    // ASSERT cannot be used in a function that returns a value, so a bad text records failures and
    // the code runs on to the default SkyMoment below.
    EXPECT_TRUE(utc.isValid()) << isoUtc;
    const std::optional<SkyMoment> moment = skyMomentAt(utc);
    EXPECT_TRUE(moment.has_value()) << isoUtc;
    return moment.value_or(SkyMoment{});
}

double utcJdOf(std::string_view isoUtc)
{
    return utcJd(momentOfUtc(isoUtc));
}

ObserverPlace placeAt(double latitudeDeg, double longitudeEastDeg, const char* zone)
{
    return ObserverPlace{{}, latitudeDeg, longitudeEastDeg, QByteArray(zone)};
}

double separationArcmin(double ra1Deg, double dec1Deg, double ra2Deg, double dec2Deg)
{
    return eraSeps(ra1Deg * ERFA_DD2R, dec1Deg * ERFA_DD2R, ra2Deg * ERFA_DD2R, dec2Deg * ERFA_DD2R) *
           ERFA_DR2D * 60.0;
}

double azimuthSkyErrorArcmin(double azimuth1Deg, double azimuth2Deg, double altitudeDeg)
{
    // remainder brings the difference into -180 to 180: 359 and 1 give 358, then -2. At altitude
    // 60 the cosine is 0.5, so the result is 2 * 0.5 * 60 = 60 arcminutes.
    const double differenceDeg = std::remainder(azimuth1Deg - azimuth2Deg, 360.0);
    return std::fabs(differenceDeg) * std::cos(altitudeDeg * ERFA_DD2R) * 60.0;
}

std::string englishNameOf(SolarSystemBody body)
{
    switch (body) {
    case SolarSystemBody::Sun: return "Sun";
    case SolarSystemBody::Moon: return "Moon";
    case SolarSystemBody::Mercury: return "Mercury";
    case SolarSystemBody::Venus: return "Venus";
    case SolarSystemBody::Mars: return "Mars";
    case SolarSystemBody::Jupiter: return "Jupiter";
    case SolarSystemBody::Saturn: return "Saturn";
    case SolarSystemBody::Uranus: return "Uranus";
    case SolarSystemBody::Neptune: return "Neptune";
    }
    return "Unknown";
}

}  // namespace lumivex::sky::testing
