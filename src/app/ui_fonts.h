#pragma once

#include <QFont>

namespace lumivex::app {

// Japanese texts ask for this family so that kanji take their Japanese
// forms whatever the locale; without it the system's default family serves.
inline constexpr const char* kJapaneseFontFamily = "Noto Sans CJK JP";

// The application's default font with the Japanese family in front.
void installJapaneseDefaultFont();

QFont chartFont(int pointSize);  // the default family at the given size
QFont canvasDefaultFont();       // what a canvas text without a size uses
QFont fixedWidthFont();          // the text area's font

}  // namespace lumivex::app
