#pragma once

#include <QTemporaryDir>

namespace lumivex::testing {

// Qt's offscreen platform has an 800x800 screen unless told otherwise, and
// the window fits itself to a screen that small. On the plain offscreen
// platform, gives it one screen of 3840x2160 pixels instead, described in a
// file in `folder` (which must outlive the application object). Any other
// platform is left as it is.
void useLargeOffscreenScreen(const QTemporaryDir& folder);

}  // namespace lumivex::testing
