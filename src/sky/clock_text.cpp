#include "sky/clock_text.h"

#include "sky/sky_moment.h"

namespace lumivex::sky {

QString clockText(const std::optional<double>& utcJd, const QTimeZone& zone)
{
    if (!utcJd)
        return QStringLiteral("-");
    // Nearest minute.
    return utcDateTimeOfJd(*utcJd).addSecs(30).toTimeZone(zone).toString(QStringLiteral("HH:mm"));
}

}  // namespace lumivex::sky
