#include "app/panel_text_view.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <QWheelEvent>
#include <functional>

#include "support/case_name.h"

namespace lumivex::app {
namespace {

class PanelTextViewTest : public ::testing::Test {
protected:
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
    EXPECT_EQ(view.document()->blockCount(), 5);
}

TEST_F(PanelTextViewTest, AnAnswerIsReadAsMarkdownAfterThePlainHead)
{
    view.showText(
        PanelText{QStringLiteral("Orion,オリオン\n\n"),
                  QStringLiteral("## 見どころ\n\n**ベテルギウス**は赤い星です。\n\n- 三つ星\n- 大星雲\n"),
                  {}});
    QTextBlock block = view.document()->firstBlock();
    EXPECT_EQ(block.text(), QStringLiteral("Orion,オリオン"));
    block = block.next();
    EXPECT_EQ(block.text(), QString());
    block = block.next();
    EXPECT_EQ(block.text(), QStringLiteral("見どころ"));
    EXPECT_EQ(block.blockFormat().headingLevel(), 2);
    block = block.next();
    EXPECT_EQ(block.text(), QStringLiteral("ベテルギウスは赤い星です。"));
    const QTextFragment first = block.begin().fragment();
    EXPECT_EQ(first.text(), QStringLiteral("ベテルギウス"));
    EXPECT_EQ(first.charFormat().fontWeight(), QFont::Bold);
    block = block.next();
    ASSERT_NE(block.textList(), nullptr);
    EXPECT_EQ(block.textList()->count(), 2);
    EXPECT_EQ(block.text(), QStringLiteral("三つ星"));
    EXPECT_FALSE(view.toPlainText().contains(u'*'));
    EXPECT_FALSE(view.toPlainText().contains(u'#'));
}

TEST_F(PanelTextViewTest, TwentyTwoLinesOfJapaneseFitAndTheTwentyThirdScrolls)
{
    view.showPlainText(japaneseLines(22).join(u'\n'));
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

class PanelTextViewScrollTest : public PanelTextViewTest, public ::testing::WithParamInterface<ScrollCase> {};

void turnWheelDown(PanelTextView& view)
{
    const QPointF at(view.viewport()->width() / 2.0, view.viewport()->height() / 2.0);
    for (int notch = 0; notch < 100; ++notch) {
        QWheelEvent wheel(at, view.viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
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
    view.verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
}

TEST_P(PanelTextViewScrollTest, AFortyLineMarkdownAnswerCanBeReadToItsLastLine)
{
    QStringList answer{QStringLiteral("## オリオン座")};
    for (const QString& line : japaneseLines(39))
        answer << QStringLiteral("- ") + line;
    view.showText(PanelText{QStringLiteral("Orion,オリオン\n\n"), answer.join(u'\n'), {}});
    QCoreApplication::processEvents();
    const QTextBlock last = view.document()->lastBlock();
    ASSERT_EQ(last.text(), QStringLiteral("39行目：オリオン座の説明"));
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
    ASSERT_GT(bar->maximum(), 0);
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
    view.showText(
        PanelText{QStringLiteral("Orion,オリオン\n\n"), {}, QStringLiteral("説明を問い合わせています…")});
    EXPECT_EQ(view.toPlainText(), QStringLiteral("Orion,オリオン\n\n説明を問い合わせています…"));
}

}  // namespace
}  // namespace lumivex::app
