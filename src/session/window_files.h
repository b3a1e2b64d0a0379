#pragma once

#include <QString>

namespace lumivex::session {

// Where a window keeps what outlives a run. Each window is told its own, so
// that a window made for a test (or a second one) never writes the user's.
struct WindowFiles {
    QString answersPath;     // the description answers; empty: kept nowhere
    QString rememberedPath;  // the window's size and place and the view toggles

    // The user's own: the answers in the data folder, the rest in the config folder.
    static WindowFiles usersOwn();
    // Both in `folder`.
    static WindowFiles inFolder(const QString& folder);
};

}  // namespace lumivex::session
