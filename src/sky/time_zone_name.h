#pragma once

#include <QString>
#include <QTimeZone>
#include <optional>

namespace lumivex::sky {

// The zone an IANA name (surrounding spaces ignored) stands for, such as
// Asia/Tokyo, Etc/UTC or Etc/GMT-9; absent when the system knows no such zone.
std::optional<QTimeZone> timeZoneNamed(const QString& name);

}  // namespace lumivex::sky
