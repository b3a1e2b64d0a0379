#pragma once

#include <QFont>

namespace lumivex::app {

// The application's default font with the Japanese family in front: the
// program's own copy of it where built in, then the installed font.
void installJapaneseDefaultFont();

QFont chartFont(int pointSize);  // the default family at the given size
QFont canvasDefaultFont();       // what a canvas text without a size uses
QFont fixedWidthFont();          // the text area's font

}  // namespace lumivex::app
