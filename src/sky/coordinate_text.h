#pragma once

#include <QString>
#include <optional>

namespace lumivex::sky {

// Decimal degrees as typed by a user ("35.6812", " -0.5 "); absent when not
// a number or out of range (latitude -90..90, longitude -180..180).
std::optional<double> latitudeFromText(const QString& text);
std::optional<double> longitudeFromText(const QString& text);

}  // namespace lumivex::sky
