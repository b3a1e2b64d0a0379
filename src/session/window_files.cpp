/*
 * Builds the two storage paths, either from the user's standard locations or from one given
 * folder.
 */
#include "session/window_files.h"

#include <QDir>
#include <QStandardPaths>

#include "data/remembered_state.h"

namespace lumivex::session {

WindowFiles WindowFiles::usersOwn()
{
    // Qt derives this location from the application's names, so those must be set before the call.
    return WindowFiles{QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
                           QStringLiteral("/answers.sqlite"),
                       data::RememberedState::defaultPath()};
}

WindowFiles WindowFiles::inFolder(const QString& folder)
{
    const QDir dir(folder);
    return WindowFiles{dir.filePath(QStringLiteral("answers.sqlite")),
                       dir.filePath(QStringLiteral("window.ini"))};
}

}  // namespace lumivex::session
