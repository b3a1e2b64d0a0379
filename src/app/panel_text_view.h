#pragma once

#include <QAction>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTextEdit>
#include <QTextFormat>
#include <QUrl>
#include <QVariant>

namespace lumivex::app {

// What the information panel shows: text exactly as given, and after it, for
// a description service's answer, the answer written in Markdown.
struct PanelText {
    QString plain;
    QString markdownAnswer;  // empty: none
    QString note;            // a quiet line after the answer, in grey; empty: none
};

// The information panel's text area: 45 columns of the fixed-width font and
// 22 lines of Japanese text. Longer texts scroll by wheel, keys and a scroll
// bar that shows only while the text overflows. Lines wrap at any character.
class PanelTextView final : public QTextEdit {
    Q_OBJECT
public:
    static constexpr int kColumns = 45;
    static constexpr int kLines = 22;
    static constexpr int kFewestLines = 8;

    explicit PanelTextView(QWidget* parent = nullptr);

    // Replaces what is shown, starting again from the top.
    void showText(const PanelText& text);
    void showPlainText(const QString& text) { showText(PanelText{text, {}, {}}); }
    // Replaces what is shown by a longer version of it (an answer that is
    // still arriving): the reader stays where they were. Only the part of
    // the answer that may still change is laid out again, so an answer
    // arriving in many small pieces costs no more than one in a few.
    void growText(const PanelText& text);
    // The answer grown so far, now ended, shown whole at once as showText
    // would; the reader stays where they were.
    void finishText(const PanelText& text);

    // A window lower than designed takes `fewerPx` from the panel: the
    // lines that no longer fit (never below kFewestLines) scroll instead.
    void giveUpHeight(int fewerPx);

    // Whether the context menu offers to ask for the description again.
    void offerAskingAgain(bool offered) { askingAgainOffered_ = offered; }
    static QString askAgainText() { return QStringLiteral("説明を取り直す"); }
    // An entry the context menu always ends with (the telescope's, when there is one).
    void addContextAction(QAction* action) { contextActions_.push_back(action); }

signals:
    void askAgainChosen();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Text from outside names no resource the panel would load.
    QVariant loadResource(int type, const QUrl& name) override;

private:
    void startAfresh(const QString& plain);
    void rememberWhereSettledEnds();
    void renderWhole(const PanelText& text);
    void renderAfterSettled(const PanelText& text);
    void appendAnswerPart(const QString& markdown);
    void appendNote(const QString& note);

    bool askingAgainOffered_ = false;
    QList<QPointer<QAction>> contextActions_;
    PanelText shown_;
    // The leading part of shown_.markdownAnswer that later text cannot
    // change, and where the document goes on after it.
    qsizetype settledAnswerChars_ = 0;
    int afterSettledPosition_ = 0;
    QTextBlockFormat afterSettledBlock_;
    QTextCharFormat afterSettledChars_;
};

}  // namespace lumivex::app
