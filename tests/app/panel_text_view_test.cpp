/*
 * Exercises PanelTextView as a reader meets it: plain text, Markdown answers between a plain head
 * and a closing note, scrolling, and answers that grow piece by piece. The fixture puts a fresh
 * view on screen for each test, and the tests then read back its document, its scroll bar and the
 * place of its blocks in the viewport. The growth tests feed ever longer prefixes of one answer to
 * growText and compare the result with a second view given the same text in a single showText. For
 * that comparison documentLook turns a document into one string per block.
 */
#include "app/panel_text_view.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <QTextTable>
#include <QWheelEvent>
#include <algorithm>
#include <functional>

#include "support/case_name.h"
#include "support/qt_printers.h"

namespace lumivex::app {
namespace {

class PanelTextViewTest : public ::testing::Test {
protected:
    // Tests read block positions and scroll ranges, which depend on the size the window really
    // gets, so the view must be exposed first. A fatal failure here makes GoogleTest skip the test
    // body.
    void SetUp() override
    {
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    // Lines of Japanese text, numbered from 1.
    static QStringList japaneseLines(int count)
    {
        QStringList lines;
        for (int i = 1; i <= count; ++i)
            lines << QStringLiteral("%1行目：オリオン座の説明").arg(i);
        return lines;
    }

    // Whether the block lies wholly inside what the view shows now.
    bool blockShown(const QTextBlock& block) const
    {
        // The layout gives document coordinates; taking off the scroll value turns them into
        // viewport ones. A block at 500 to 520 with the bar at 300 lies at 200 to 220, and counts
        // as shown if the viewport is at least 220 high.
        const QRectF inDocument = view.document()->documentLayout()->blockBoundingRect(block);
        const QRectF onScreen = inDocument.translated(0, -view.verticalScrollBar()->value());
        return onScreen.top() >= 0 && onScreen.bottom() <= view.viewport()->height();
    }

    PanelTextView view;
};

TEST_F(PanelTextViewTest, PlainTextIsShownExactlyAsGivenMarkdownSignsIncluded)
{
    const QString text = QStringLiteral("**M42**\n## オリオン大星雲\n- 散光星雲\n\n等級4.0");
    view.showPlainText(text);
    EXPECT_EQ(view.toPlainText(), text);
    // Four newlines make five blocks, the empty one before the last line included.
    EXPECT_EQ(view.document()->blockCount(), 5);
}

TEST_F(PanelTextViewTest, AnAnswerIsReadAsMarkdownAfterThePlainHead)
{
    view.showText(
        PanelText{QStringLiteral("Orion,オリオン\n\n"),
                  QStringLiteral("## 見どころ\n\n**ベテルギウス**は赤い星です。\n\n- 三つ星\n- 大星雲\n"),
                  {}});
    // The head ends in two newlines, so its line is the first block, an empty block follows, and
    // the answer begins in the third.
    QTextBlock block = view.document()->firstBlock();
    EXPECT_EQ(block.text(), QStringLiteral("Orion,オリオン"));
    block = block.next();
    EXPECT_EQ(block.text(), QString());
    block = block.next();
    EXPECT_EQ(block.text(), QStringLiteral("見どころ"));
    EXPECT_EQ(block.blockFormat().headingLevel(), 2);
    block = block.next();
    EXPECT_EQ(block.text(), QStringLiteral("ベテルギウスは赤い星です。"));
    // A fragment is a run of one character format, so the bold word stands apart from the rest of
    // its sentence.
    const QTextFragment first = block.begin().fragment();
    EXPECT_EQ(first.text(), QStringLiteral("ベテルギウス"));
    EXPECT_EQ(first.charFormat().fontWeight(), QFont::Bold);
    block = block.next();
    // Fatal, because the next line uses the list.
    ASSERT_NE(block.textList(), nullptr);
    EXPECT_EQ(block.textList()->count(), 2);
    EXPECT_EQ(block.text(), QStringLiteral("三つ星"));
    // The signs must be consumed by the reading, not merely left beside the styled text.
    EXPECT_FALSE(view.toPlainText().contains(u'*'));
    EXPECT_FALSE(view.toPlainText().contains(u'#'));
}

// No size or font is set here, so the limit of 22 lines belongs to the view as it comes. A change
// to its height, margins, font or line spacing can move the limit.
TEST_F(PanelTextViewTest, TwentyTwoLinesOfJapaneseFitAndTheTwentyThirdScrolls)
{
    view.showPlainText(japaneseLines(22).join(u'\n'));
    // Lets pending layout and resize events run before the scroll range is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(view.verticalScrollBar()->maximum(), 0);
    EXPECT_TRUE(blockShown(view.document()->lastBlock()));

    view.showPlainText(japaneseLines(23).join(u'\n'));
    QCoreApplication::processEvents();
    EXPECT_GT(view.verticalScrollBar()->maximum(), 0);
    EXPECT_TRUE(view.verticalScrollBar()->isVisible());
    EXPECT_FALSE(blockShown(view.document()->lastBlock()));
}

struct ScrollCase {
    const char* name;
    std::function<void(PanelTextView&)> scrollToTheEnd;
};

// PanelTextViewTest already derives from ::testing::Test, so only the parameter interface is mixed
// in; TestWithParam would bring a second Test base.
class PanelTextViewScrollTest : public PanelTextViewTest, public ::testing::WithParamInterface<ScrollCase> {};

void turnWheelDown(PanelTextView& view)
{
    const QPointF at(view.viewport()->width() / 2.0, view.viewport()->height() / 2.0);
    // More steps than forty lines need. Once the bar is at its maximum, further steps change
    // nothing.
    for (int notch = 0; notch < 100; ++notch) {
        // An angle delta of 120 is one step of an ordinary wheel, and a negative one scrolls
        // towards the end.
        QWheelEvent wheel(at, view.viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // Goes to the viewport, the widget through which a scroll area receives its wheel events.
        QCoreApplication::sendEvent(view.viewport(), &wheel);
    }
}

void pressKeysDown(PanelTextView& view)
{
    for (int page = 0; page < 20; ++page)
        QTest::keyClick(&view, Qt::Key_PageDown);
}

void dragScrollBarDown(PanelTextView& view)
{
    // Moves the bar by its own action straight to the maximum; no mouse movement is simulated.
    view.verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
}

TEST_P(PanelTextViewScrollTest, AFortyLineMarkdownAnswerCanBeReadToItsLastLine)
{
    // One heading and 39 list items make the forty lines.
    QStringList answer{QStringLiteral("## オリオン座")};
    for (const QString& line : japaneseLines(39))
        answer << QStringLiteral("- ") + line;
    view.showText(PanelText{QStringLiteral("Orion,オリオン\n\n"), answer.join(u'\n'), {}});
    QCoreApplication::processEvents();
    // The block handle stays good while scrolling, since that moves the view and leaves the
    // document unchanged.
    const QTextBlock last = view.document()->lastBlock();
    ASSERT_EQ(last.text(), QStringLiteral("39行目：オリオン座の説明"));
    // Together with the next check this proves there is something to scroll. If the last line were
    // visible already, a way of scrolling that did nothing would pass.
    ASSERT_TRUE(blockShown(view.document()->firstBlock()));
    ASSERT_FALSE(blockShown(last));

    GetParam().scrollToTheEnd(view);
    QCoreApplication::processEvents();
    EXPECT_TRUE(blockShown(last));
    EXPECT_EQ(view.verticalScrollBar()->value(), view.verticalScrollBar()->maximum());
}

INSTANTIATE_TEST_SUITE_P(Ways, PanelTextViewScrollTest,
                         ::testing::Values(ScrollCase{"Wheel", turnWheelDown},
                                           ScrollCase{"PageDownKey", pressKeysDown},
                                           ScrollCase{"ScrollBar", dragScrollBarDown}),
                         testing::CaseName());

TEST_F(PanelTextViewTest, ANewTextStartsAtTheTop)
{
    view.showPlainText(japaneseLines(40).join(u'\n'));
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    // Thirty lines are still more than the 22 that fit, so the bar keeps a range and a value of 0
    // means the view really went back to the top.
    view.showPlainText(japaneseLines(30).join(u'\n'));
    QCoreApplication::processEvents();
    EXPECT_EQ(view.verticalScrollBar()->value(), 0);
}

}  // namespace
}  // namespace lumivex::app

namespace lumivex::app {
namespace {

// An answer that grows while it is read: the reader keeps their place.
TEST_F(PanelTextViewTest, AGrowingAnswerKeepsTheReadersPlace)
{
    const QString head = QStringLiteral("Orion,オリオン\n\n");
    view.showText(PanelText{head, japaneseLines(40).join(u'\n'), {}});
    QScrollBar* bar = view.verticalScrollBar();
    // Read with no event processing in between, so the range has to be up to date when showText
    // returns.
    ASSERT_GT(bar->maximum(), 0);
    // Halfway is neither end, so both a jump to the top and a jump to the new end would be
    // noticed.
    bar->setValue(bar->maximum() / 2);
    const int readingAt = bar->value();
    ASSERT_GT(readingAt, 0);

    view.growText(PanelText{head, japaneseLines(60).join(u'\n'), {}});
    EXPECT_EQ(bar->value(), readingAt);
    EXPECT_TRUE(view.toPlainText().endsWith(QStringLiteral("60行目：オリオン座の説明")));

    // A new text starts from the top again.
    view.showText(PanelText{head, japaneseLines(60).join(u'\n'), {}});
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(PanelTextViewTest, TheNoteIsALineOfItsOwnAfterTheAnswer)
{
    view.showText(PanelText{QStringLiteral("Orion,オリオン\n\n"), QStringLiteral("**三つ星**が目印。"),
                            QStringLiteral("（途中で切れました）")});
    EXPECT_EQ(view.toPlainText(), QStringLiteral("Orion,オリオン\n\n三つ星が目印。\n（途中で切れました）"));
    // With an empty answer the note follows the head directly: the head's two newlines have
    // already started a new line, and no further break may appear.
    view.showText(
        PanelText{QStringLiteral("Orion,オリオン\n\n"), {}, QStringLiteral("説明を問い合わせています…")});
    EXPECT_EQ(view.toPlainText(), QStringLiteral("Orion,オリオン\n\n説明を問い合わせています…"));
}

}  // namespace
}  // namespace lumivex::app

namespace lumivex::app {
namespace {

// What a reader can tell apart in the panel: each block's text and layout,
// and each run of text with its look.
QStringList documentLook(const QTextDocument& document)
{
    // One entry per block, so an index in this list is also the block's number in the document.
    QStringList look;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        // A block outside a list gets style 0 and number -1, which no list item has, as items
        // count from 0. The item number also reveals a list broken up during growth: three items
        // read 0, 1, 2, but 0, 1, 0 if the third begins a list of its own.
        QString line = QStringLiteral("block h%1 top%2 bottom%3 indent%4 line%5 rule%6 list%7/%8 table%9 |")
                           .arg(format.headingLevel())
                           .arg(format.topMargin())
                           .arg(format.bottomMargin())
                           .arg(format.indent())
                           .arg(format.lineHeight())
                           .arg(format.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth))
                           .arg(block.textList() ? int(block.textList()->format().style()) : 0)
                           .arg(block.textList() ? block.textList()->itemNumber(block) : -1)
                           .arg(QTextCursor(block).currentTable() != nullptr);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat run = it.fragment().charFormat();
            line += QStringLiteral(" [%1 w%2 i%3 fixed%4 href%5 grey%6]")
                        .arg(it.fragment().text())
                        .arg(run.fontWeight())
                        .arg(run.fontItalic())
                        .arg(run.fontFixedPitch())
                        .arg(run.anchorHref())
                        .arg(run.foreground().color() == Qt::darkGray);
        }
        look << line;
    }
    return look;
}

// An answer with the kinds of Markdown a service writes, and characters
// outside the Basic Multilingual Plane. Not a table: one that grows is laid
// out as a table only when the answer ends and is shown whole (finishText).
const QString richAnswer = QStringLiteral(
    "## オリオン座 🌟\n\n**ベテルギウス**は赤い星、*リゲル*は青白い星です。🔭\n"
    "二行目は同じ段落。\n\n- 三つ星\n- 大星雲 `M42`\n\n- 離れた項目\n\n1. 冬\n2. 夜\n\n"
    "> 狩人の神話。\n> 続き。\n\n---\n\n```\nコード 🌟\n\n空行の後\n```\n\n"
    "[リンク](http://127.0.0.1:9/x) と __太字__。\n\n"
    "見出し\n======\n\n終わり 🌟。");

// Ways an answer arrives: pieces of a fixed number of UTF-16 code units (so
// cutting surrogate pairs and Markdown signs), or whole lines.
struct Chunking {
    const char* name;
    // Gives prefix lengths, not piece sizes: they never fall, and the last one is the length of
    // the whole text.
    std::function<std::vector<qsizetype>(const QString&)> cuts;
};

// For 3 units, a text of 7 gives 3, 6, 7 and a text of 6 gives 3, 6, as the full length is added
// once after the loop. units must be above 0, or the loop would not advance. The lambda copies it
// because it outlives this call.
std::function<std::vector<qsizetype>(const QString&)> everyUnits(qsizetype units)
{
    return [units](const QString& text) {
        std::vector<qsizetype> cuts;
        for (qsizetype at = units; at < text.size(); at += units)
            cuts.push_back(at);
        cuts.push_back(text.size());
        return cuts;
    };
}

// Each cut falls just after a newline: "a\nb" gives 2, 3. A text that ends in a newline gets its
// full length twice, which simply grows the view by nothing.
std::vector<qsizetype> lineByLine(const QString& text)
{
    std::vector<qsizetype> cuts;
    for (qsizetype at = text.indexOf(u'\n'); at >= 0; at = text.indexOf(u'\n', at + 1))
        cuts.push_back(at + 1);
    cuts.push_back(text.size());
    return cuts;
}

// The first block where two looks part, for the failure message.
std::string firstDifference(const QStringList& got, const QStringList& expected)
{
    // Runs to the longer of the two lists. Past the end of the shorter one value() yields
    // "(none)", so a missing or surplus block is reported as a difference too.
    for (qsizetype i = 0; i < std::max(got.size(), expected.size()); ++i) {
        const QString a = got.value(i, QStringLiteral("(none)"));
        const QString b = expected.value(i, QStringLiteral("(none)"));
        if (a != b)
            return QStringLiteral("block %1\n got: %2\nwant: %3").arg(i).arg(a, b).toStdString();
    }
    return "same";
}

class GrowingAnswerTest : public PanelTextViewTest, public ::testing::WithParamInterface<Chunking> {};

TEST_P(GrowingAnswerTest, EndsAsTheWholeAnswerShownAtOnce)
{
    const QString head = QStringLiteral("Orion,オリオン\n\n");
    const QString note = QStringLiteral("（途中で切れました）");
    // Starts as a waiting panel does, with a note and no answer, so the first growText also has to
    // take that note away.
    view.showText(PanelText{head, {}, QStringLiteral("説明を問い合わせています…")});
    for (const qsizetype cut : GetParam().cuts(richAnswer))
        view.growText(PanelText{head, richAnswer.left(cut), {}});
    // The last cut was already the whole answer, so here only the note is new.
    view.growText(PanelText{head, richAnswer, note});

    // This view is never put on screen; text and formats are compared, not positions.
    PanelTextView atOnce;
    atOnce.showText(PanelText{head, richAnswer, note});
    EXPECT_EQ(view.toPlainText(), atOnce.toPlainText());
    const QStringList grown = documentLook(*view.document());
    const QStringList whole = documentLook(*atOnce.document());
    EXPECT_EQ(grown, whole) << firstDifference(grown, whole);
}

// One unit at a time passes through every prefix, so each emoji is for one step present with only
// the first half of its surrogate pair. Larger pieces bring several signs in one step.
INSTANTIATE_TEST_SUITE_P(
    Pieces, GrowingAnswerTest,
    ::testing::Values(Chunking{"OneUnit", everyUnits(1)}, Chunking{"TwoUnits", everyUnits(2)},
                      Chunking{"ThreeUnits", everyUnits(3)}, Chunking{"SevenUnits", everyUnits(7)},
                      Chunking{"SixtyFourUnits", everyUnits(64)}, Chunking{"Lines", lineByLine}),
    testing::CaseName());

// Halfway, the panel shows what the text so far reads as on its own.
TEST_F(PanelTextViewTest, AnAnswerHalfwayReadsAsThatHalfShownAtOnce)
{
    const QString head = QStringLiteral("Orion,オリオン\n\n");
    // Twelve units from the opening fence: the fence and its newline take 4, コード and a space 4,
    // the emoji 2 and two newlines 2. The half therefore ends after the blank line inside a code
    // block that is still open.
    const QString half = richAnswer.left(richAnswer.indexOf(QStringLiteral("```")) + 12);
    // The view has had no showText before, so growth must also work from an empty panel.
    for (const qsizetype cut : everyUnits(5)(half))
        view.growText(PanelText{head, half.left(cut), {}});
    PanelTextView atOnce;
    atOnce.showText(PanelText{head, half, {}});
    const QStringList grown = documentLook(*view.document());
    const QStringList whole = documentLook(*atOnce.document());
    EXPECT_EQ(grown, whole) << firstDifference(grown, whole);
}

}  // namespace
}  // namespace lumivex::app
