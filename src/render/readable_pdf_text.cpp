#include "render/readable_pdf_text.h"

#include <QGlyphRun>
#include <QPaintEngine>
#include <QTextLine>

namespace lumivex::render {
namespace {

// The same text without shaping: one glyph per character, straight from the
// font's character map, and no kerning.
void layOutUnshaped(QTextLayout& unshaped, const QTextLayout& shaped)
{
    unshaped.beginLayout();
    for (int i = 0; i < shaped.lineCount(); ++i) {
        QTextLine line = unshaped.createLine();
        if (!line.isValid())
            break;
        line.setPosition(shaped.lineAt(i).position());
    }
    unshaped.endLayout();
}

// Whether the runs hold the same glyphs one for one, each pair in one font.
bool glyphForGlyph(const QList<QGlyphRun>& shaped, const QList<QGlyphRun>& unshaped)
{
    if (shaped.size() != unshaped.size())
        return false;
    for (qsizetype i = 0; i < shaped.size(); ++i) {
        if (shaped[i].glyphIndexes().size() != unshaped[i].glyphIndexes().size() ||
            shaped[i].rawFont().familyName() != unshaped[i].rawFont().familyName() ||
            shaped[i].rawFont().styleName() != unshaped[i].rawFont().styleName())
            return false;
    }
    return true;
}

}  // namespace

void drawReadableInPdf(QPainter& painter, const QTextLayout& shaped, QPointF topLeft)
{
    QFont font = shaped.font();
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
    QTextLayout unshaped(shaped.text(), font);
    layOutUnshaped(unshaped, shaped);
    if (unshaped.lineCount() != shaped.lineCount()) {
        unshaped.draw(&painter, topLeft);
        return;
    }
    // Line by line: a line's runs come in the order of its text, the whole
    // layout's in no fixed order.
    std::vector<QGlyphRun> runs;
    for (int i = 0; i < shaped.lineCount(); ++i) {
        const QList<QGlyphRun> shapedRuns = shaped.lineAt(i).glyphRuns();
        const QList<QGlyphRun> unshapedRuns = unshaped.lineAt(i).glyphRuns();
        if (!glyphForGlyph(shapedRuns, unshapedRuns)) {
            // Some glyph stands for more than one character, or for a part
            // of one: the unshaped text is drawn whole, a little less tight.
            unshaped.draw(&painter, topLeft);
            return;
        }
        for (qsizetype r = 0; r < shapedRuns.size(); ++r) {
            QGlyphRun run = shapedRuns[r];
            run.setGlyphIndexes(unshapedRuns[r].glyphIndexes());
            runs.push_back(run);
        }
    }
    for (const QGlyphRun& run : runs)
        painter.drawGlyphRun(topLeft, run);
}

void drawLaidOutText(QPainter& painter, const QTextLayout& layout, QPointF topLeft)
{
    if (painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Pdf)
        drawReadableInPdf(painter, layout, topLeft);
    else
        layout.draw(&painter, topLeft);
}

}  // namespace lumivex::render
