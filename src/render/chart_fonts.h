#pragma once

#include <QFont>

namespace lumivex::render {

// The font a canvas text of the given size uses: the application's font at
// that size (0: as it is), the Japanese family in front. The window's canvas
// uses the same font once the Japanese default font is installed.
QFont canvasTextFont(int pointSize);

}  // namespace lumivex::render
