#include "app/panel_text_view.h"

#include <algorithm>

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <memory>

#include "app/inert_text_document.h"
#include "app/night_look.h"
#include "app/outside_markdown.h"
#include "app/ui_fonts.h"
#include "info/markdown_settled_part.h"

namespace lumivex::app {
namespace {

// Lines are spaced by the fixed-width Latin font, whose line height leaves
// room for the Japanese glyphs too; left to itself, a line holding Japanese
// takes the CJK family's taller line height and only 17 of the 22 lines fit.
int lineHeightPx(const QTextEdit& area)
{
    return QFontMetrics(area.font()).lineSpacing();
}

QSize panelSize(const QTextEdit& area, int columns, int lines)
{
    const QFontMetrics metrics(area.font());
    const int inset = static_cast<int>(area.document()->documentMargin()) + area.frameWidth();
    return QSize(metrics.horizontalAdvance(u'0') * columns + 2 * inset,
                 lineHeightPx(area) * lines + 2 * inset);
}

// Every line but a heading's at the panel's own line height; headings are
// in a larger size and keep theirs. From `first` to the end of the document.
void spaceLinesEvenly(QTextDocument& document, QTextBlock first, int heightPx)
{
    QTextCursor cursor(&document);
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() > 0)
            continue;
        QTextBlockFormat format = block.blockFormat();
        if (format.lineHeightType() == QTextBlockFormat::FixedHeight && format.lineHeight() == heightPx)
            continue;
        format.setLineHeight(heightPx, QTextBlockFormat::FixedHeight);
        cursor.setPosition(block.position());
        cursor.setBlockFormat(format);
    }
}

int endPosition(const QTextDocument& document)
{
    return document.characterCount() - 1;
}

// Where the next part joins: an empty block is taken over, unless it is a
// horizontal rule, which is a block of its own.
bool needsBlockBefore(const QTextBlock& last)
{
    return !last.text().isEmpty() ||
           last.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
}

}  // namespace

PanelTextView::PanelTextView(QWidget* parent) : QTextEdit(parent)
{
    setFont(fixedWidthFont());
    setAcceptRichText(false);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFixedSize(panelSize(*this, kColumns, kLines));
    setDocument(new InertTextDocument(this));
    document()->setDefaultFont(font());
    // The answer's changing end is replaced many times a second; an undo
    // history would keep every version.
    document()->setUndoRedoEnabled(false);
}

void PanelTextView::giveUpHeight(int fewerPx)
{
    const int lineHeight = std::max(1, lineHeightPx(*this));
    const int fewerLines = (std::max(0, fewerPx) + lineHeight - 1) / lineHeight;
    setFixedSize(panelSize(*this, kColumns, std::max(kFewestLines, kLines - fewerLines)));
}

void PanelTextView::showText(const PanelText& text)
{
    renderWhole(text);
    moveCursor(QTextCursor::Start);
    verticalScrollBar()->setValue(0);
}

void PanelTextView::finishText(const PanelText& text)
{
    const int scrolledPx = verticalScrollBar()->value();
    renderWhole(text);
    verticalScrollBar()->setValue(scrolledPx);
}

// The whole answer in one piece: a kept answer shown once, or an answer that
// has ended; an answer arriving later grows from here.
void PanelTextView::renderWhole(const PanelText& text)
{
    startAfresh(text.plain);
    if (!text.markdownAnswer.isEmpty())
        appendAnswerPart(text.markdownAnswer);
    if (!text.note.isEmpty())
        appendNote(text.note);
    shown_ = text;
}

void PanelTextView::growText(const PanelText& text)
{
    // A capped answer stays the same however much more arrives.
    if (text.plain == shown_.plain && text.markdownAnswer == shown_.markdownAnswer &&
        text.note == shown_.note)
        return;
    const int scrolledPx = verticalScrollBar()->value();
    const QStringView settled = QStringView(shown_.markdownAnswer).left(settledAnswerChars_);
    const bool goesOn = text.plain == shown_.plain && text.markdownAnswer.startsWith(settled) &&
                        info::settledMarkdownLength(text.markdownAnswer) >= settledAnswerChars_;
    if (!goesOn)
        startAfresh(text.plain);
    renderAfterSettled(text);
    verticalScrollBar()->setValue(scrolledPx);
}

void PanelTextView::startAfresh(const QString& plain)
{
    setPlainText(plain);
    spaceLinesEvenly(*document(), document()->begin(), lineHeightPx(*this));
    settledAnswerChars_ = 0;
    rememberWhereSettledEnds();
}

void PanelTextView::rememberWhereSettledEnds()
{
    afterSettledPosition_ = endPosition(*document());
    const QTextBlock last = document()->lastBlock();
    afterSettledBlock_ = last.blockFormat();
    afterSettledChars_ = last.charFormat();
}

// Lays out again only what follows the settled part of the answer.
void PanelTextView::renderAfterSettled(const PanelText& text)
{
    QTextCursor rest(document());
    rest.setPosition(afterSettledPosition_);
    rest.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    rest.removeSelectedText();
    // The block the rest joined took the format of the last block removed.
    rest.setBlockFormat(afterSettledBlock_);
    rest.setBlockCharFormat(afterSettledChars_);

    const qsizetype settled = info::settledMarkdownLength(text.markdownAnswer);
    if (settled > settledAnswerChars_) {
        appendAnswerPart(text.markdownAnswer.sliced(settledAnswerChars_, settled - settledAnswerChars_));
        settledAnswerChars_ = settled;
        rememberWhereSettledEnds();
    }
    if (settledAnswerChars_ < text.markdownAnswer.size())
        appendAnswerPart(text.markdownAnswer.sliced(settledAnswerChars_));
    if (!text.note.isEmpty())
        appendNote(text.note);
    shown_ = text;
}

void PanelTextView::appendAnswerPart(const QString& markdown)
{
    InertTextDocument part;
    part.setDefaultFont(font());
    readOutsideMarkdown(part, markdown);
    spaceLinesEvenly(part, part.begin(), lineHeightPx(*this));
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    if (needsBlockBefore(end.block()))
        end.insertBlock();
    // The part's first block joins the block at the end, which would keep its
    // own format: a heading there must stay a heading.
    end.setBlockFormat(part.firstBlock().blockFormat());
    end.insertFragment(QTextDocumentFragment(&part));
}

void PanelTextView::appendNote(const QString& note)
{
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    if (!end.block().text().isEmpty())
        end.insertBlock(QTextBlockFormat(), QTextCharFormat());
    QTextCharFormat quiet;
    // Grey by day; at night grey would not be red, and the palette's dim red is.
    quiet.setForeground(nightLookOf(*this).on ? palette().color(QPalette::PlaceholderText)
                                              : QColor(Qt::darkGray));
    QTextBlockFormat line;
    line.setLineHeight(lineHeightPx(*this), QTextBlockFormat::FixedHeight);
    end.setBlockFormat(line);
    end.insertText(note, quiet);
}

void PanelTextView::changeEvent(QEvent* event)
{
    QTextEdit::changeEvent(event);
    // Night vision coming or going changes the palette: the note's colour follows.
    if (event->type() == QEvent::PaletteChange && !shown_.note.isEmpty())
        finishText(shown_);
}

QVariant PanelTextView::loadResource(int, const QUrl&)
{
    return {};
}

void PanelTextView::contextMenuEvent(QContextMenuEvent* event)
{
    std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
    if (askingAgainOffered_) {
        menu->addSeparator();
        connect(menu->addAction(askAgainText()), &QAction::triggered, this, &PanelTextView::askAgainChosen);
    }
    for (QAction* action : contextActions_) {
        if (!action)
            continue;
        menu->addSeparator();
        menu->addAction(action);
    }
    menu->exec(event->globalPos());
}

}  // namespace lumivex::app
