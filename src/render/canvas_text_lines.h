#pragma once

#include <QSizeF>
#include <QTextLayout>

namespace lumivex::render {

// Lays a canvas text out the way every canvas does, on screen and on paper:
// lines broken only where the text breaks them, each below the last from
// (0, 0). Without a device, so the metrics are the screen's whatever the
// painter draws on. Gives the widest line's width and the lines' height.
QSizeF layOutCanvasLines(QTextLayout& layout);

}  // namespace lumivex::render
