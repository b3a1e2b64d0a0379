#include "app/panel_text_view.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <memory>

#include "app/ui_fonts.h"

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
// in a larger size and keep theirs.
void spaceLinesEvenly(QTextDocument& document, int heightPx)
{
    QTextCursor cursor(&document);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() > 0)
            continue;
        QTextBlockFormat format = block.blockFormat();
        format.setLineHeight(heightPx, QTextBlockFormat::FixedHeight);
        cursor.setPosition(block.position());
        cursor.setBlockFormat(format);
    }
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
}

void PanelTextView::showText(const PanelText& text)
{
    render(text);
    moveCursor(QTextCursor::Start);
    verticalScrollBar()->setValue(0);
}

void PanelTextView::growText(const PanelText& text)
{
    const int scrolledPx = verticalScrollBar()->value();
    render(text);
    verticalScrollBar()->setValue(scrolledPx);
}

void PanelTextView::render(const PanelText& text)
{
    setPlainText(text.plain);
    if (!text.markdownAnswer.isEmpty()) {
        QTextDocument answer;
        answer.setMarkdown(text.markdownAnswer);
        QTextCursor end(document());
        end.movePosition(QTextCursor::End);
        if (!end.block().text().isEmpty())
            end.insertBlock();
        // The answer's first block joins the empty block at the end, which
        // would keep its plain format: a heading there must stay a heading.
        end.setBlockFormat(answer.firstBlock().blockFormat());
        end.insertFragment(QTextDocumentFragment(&answer));
    }
    if (!text.note.isEmpty()) {
        QTextCursor end(document());
        end.movePosition(QTextCursor::End);
        if (!end.block().text().isEmpty())
            end.insertBlock(QTextBlockFormat(), QTextCharFormat());
        QTextCharFormat quiet;
        quiet.setForeground(Qt::darkGray);
        end.setBlockFormat(QTextBlockFormat());
        end.insertText(text.note, quiet);
    }
    spaceLinesEvenly(*document(), lineHeightPx(*this));
}

void PanelTextView::contextMenuEvent(QContextMenuEvent* event)
{
    std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
    if (askingAgainOffered_) {
        menu->addSeparator();
        connect(menu->addAction(askAgainText()), &QAction::triggered, this, &PanelTextView::askAgainChosen);
    }
    menu->exec(event->globalPos());
}

}  // namespace lumivex::app
