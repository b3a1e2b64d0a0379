/*
 * Builds the Japanese line that names the mount's state, adding the problem in full-width brackets
 * only when there is one.
 */
#include "telescope/telescope_status.h"

namespace lumivex::telescope {

QString stateText(TelescopeState state)
{
    switch (state) {
    case TelescopeState::Disconnected: return QStringLiteral("未接続");
    case TelescopeState::Connecting: return QStringLiteral("接続中");
    case TelescopeState::Tracking: return QStringLiteral("追尾中");
    case TelescopeState::Slewing: return QStringLiteral("導入中");
    case TelescopeState::Stopped: return QStringLiteral("停止");
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return {};
}

QString statusLine(const TelescopeStatus& status)
{
    const QString line = QStringLiteral("望遠鏡: %1").arg(stateText(status.state));
    if (status.problem.isEmpty())
        return line;
    return QStringLiteral("%1（%2）").arg(line, status.problem);
}

}  // namespace lumivex::telescope
