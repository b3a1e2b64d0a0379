#pragma once

#include <QSizeF>
#include <QString>
#include <QTextLayout>

namespace lumivex::render {

// A canvas text as a layout takes it: each '\n' a line break of its own.
QString withCanvasLineBreaks(QString text);

// Lays a canvas text out the way every canvas does, on screen and on paper:
// lines broken only where the text breaks them, each below the last from
// (0, 0). Without a device, so the metrics are the screen's whatever the
// painter draws on. Gives the widest line's width and the lines' height.
QSizeF layOutCanvasLines(QTextLayout& layout);

}  // namespace lumivex::render
