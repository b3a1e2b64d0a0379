#pragma once

#include <QFont>

namespace lumivex::render {

// Japanese texts ask for this family first so that kanji take their Japanese
// forms and the same font is embedded in every exported file.
inline constexpr const char* kPrintJapaneseFamily = "Noto Sans CJK JP";

// The font a canvas text of the given size uses: the application's font at
// that size (0: as it is), the Japanese family in front. The window's canvas
// uses the same font once the Japanese default font is installed.
QFont canvasTextFont(int pointSize);

}  // namespace lumivex::render
