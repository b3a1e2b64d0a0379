/*
 * Breaks and stacks the lines of a canvas text. Text goes through withCanvasLineBreaks first,
 * because QTextLayout breaks at a line separator, not at '\n'.
 */
#include "render/canvas_text_lines.h"

#include <QTextLine>
#include <algorithm>

namespace lumivex::render {

QString withCanvasLineBreaks(QString text)
{
    return text.replace(u'\n', QChar::LineSeparator);
}

QSizeF layOutCanvasLines(QTextLayout& layout)
{
    layout.beginLayout();
    // No line width is set, so nothing wraps.
    while (layout.createLine().isValid()) {
    }
    layout.endLayout();
    qreal width = 0;
    qreal height = 0;
    for (int i = 0; i < layout.lineCount(); ++i) {
        QTextLine line = layout.lineAt(i);
        width = std::max(width, line.naturalTextWidth());
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    return QSizeF(width, height);
}

}  // namespace lumivex::render
