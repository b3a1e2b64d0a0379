/*
 * Parses typed latitudes and longitudes through one helper that differs only in its limit, which
 * is itself accepted.
 */
#include "sky/coordinate_text.h"

#include <cmath>

namespace lumivex::sky {
namespace {

std::optional<double> degreesWithin(const QString& text, double limitDeg)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);  // C locale: '.' decimal point
    // "nan" parses as a number and would pass the range comparison, so finiteness is tested first.
    if (!ok || !std::isfinite(value) || std::fabs(value) > limitDeg)
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<double> latitudeFromText(const QString& text)
{
    return degreesWithin(text, 90.0);
}

std::optional<double> longitudeFromText(const QString& text)
{
    return degreesWithin(text, 180.0);
}

}  // namespace lumivex::sky
