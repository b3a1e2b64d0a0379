#include "sky/clock_text.h"

#include "sky/sky_moment.h"
#include "sky/wall_clock.h"

namespace lumivex::sky {

QString clockText(const std::optional<double>& utcJd, const QTimeZone& zone)
{
    if (!utcJd)
        return QStringLiteral("-");
    // Nearest minute.
    QDateTime local = utcDateTimeOfJd(*utcJd).addSecs(30).toTimeZone(zone);
    local = local.addSecs(-local.time().second());
    const QString clock = local.toString(QStringLiteral("HH:mm"));
    // Where the clocks go back the same reading comes twice: the offset tells which.
    if (clockTimeRepeats(local))
        return QStringLiteral("%1(%2)").arg(clock, utcOffsetText(local.offsetFromUtc()));
    return clock;
}

}  // namespace lumivex::sky
