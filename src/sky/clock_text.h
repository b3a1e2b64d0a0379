#pragma once

#include <QString>
#include <QTimeZone>
#include <optional>

namespace lumivex::sky {

// A UTC Julian date as the local clock in `zone` shows it, to the nearest
// minute: 「21:05」; 「01:30(UTC-4)」 for a reading the clock shows twice
// that night. 「-」 when there is no time (a body that does not rise).
QString clockText(const std::optional<double>& utcJd, const QTimeZone& zone);

}  // namespace lumivex::sky
