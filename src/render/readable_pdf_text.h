#pragma once

#include <QPainter>
#include <QPointF>
#include <QTextLayout>

namespace lumivex::render {

// Draws a laid-out text on a PDF page so that a reader can copy and search
// it. Shaped with the Japanese font, digits next to letters ("M42", "5h")
// become alternate glyphs that the font's character map does not reach, and
// the PDF writer names a glyph's character only through that map: they would
// read as nothing. Each glyph is drawn where shaping put it, kerning kept,
// but as the map gives it for its character.
// `shaped` is laid out already; its lines keep their positions.
void drawReadableInPdf(QPainter& painter, const QTextLayout& shaped, QPointF topLeft);

// Draws a laid-out text on any page: on a PDF page as above, elsewhere as laid out.
void drawLaidOutText(QPainter& painter, const QTextLayout& layout, QPointF topLeft);

}  // namespace lumivex::render
