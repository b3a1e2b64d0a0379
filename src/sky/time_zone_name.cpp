#include "sky/time_zone_name.h"

#include <QRegularExpression>

namespace lumivex::sky {

std::optional<QTimeZone> timeZoneNamed(const QString& name)
{
    // Area/Location names only: no dots, so never a path outside the zone folder.
    static const QRegularExpression ianaName(QStringLiteral("^[A-Za-z][A-Za-z0-9_+-]*(/[A-Za-z0-9_+-]+)*$"));
    const QString trimmed = name.trimmed();
    if (!ianaName.match(trimmed).hasMatch())
        return std::nullopt;
    const QByteArray id = trimmed.toUtf8();
    if (QTimeZone::isTimeZoneIdAvailable(id))
        return QTimeZone(id);
    // The list of available zones leaves out some the system has, such as
    // Etc/UTC and Etc/GMT-9; Qt reads those from their zone file. A name
    // without a slash is not looked up that way: Qt would read any word
    // ("Tokyo") as a POSIX rule for UTC.
    if (!trimmed.contains(QLatin1Char('/')))
        return std::nullopt;
    const QTimeZone zone(id);
    if (!zone.isValid())
        return std::nullopt;
    return zone;
}

}  // namespace lumivex::sky
