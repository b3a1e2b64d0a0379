/*
 * Checks how much of a growing Markdown text counts as settled, meaning that text added later can
 * no longer change it. Each case marks the expected boundary by hand, and the test removes the
 * mark and compares its position with the computed length.
 */
#include "info/markdown_settled_part.h"

#include <gtest/gtest.h>

#include <QString>

#include "support/case_name.h"

namespace lumivex::info {
namespace {

// `text` holds one '¦' where the settled part ends, written by hand.
struct SettledCase {
    const char* name;
    const char16_t* text;
};

class SettledPartTest : public ::testing::TestWithParam<SettledCase> {};

TEST_P(SettledPartTest, EndsWhereNoLaterTextCanChangeWhatCameBefore)
{
    // The mark's index equals the length of the text before it, so it is the expected result once
    // the mark is gone. In "> 一", two line feeds, mark, "二" the index is 5, counted in UTF-16
    // units.
    QString text = QString::fromUtf16(GetParam().text);
    const qsizetype mark = text.indexOf(u'¦');
    // Stops a case written without a mark, whose index of -1 would make the comparison
    // meaningless.
    ASSERT_GE(mark, 0);
    text.remove(mark, 1);
    EXPECT_EQ(settledMarkdownLength(text), mark) << text.toStdString();
}

// A blank line settles a block only when something follows that cannot join it: a new paragraph
// does, another list item, an indented line or a further quote does not. A blank line at the very
// end is not enough, nor is one inside an open fence. A reference definition holds back
// everything, since it can turn earlier bracketed text into a link.
INSTANTIATE_TEST_SUITE_P(
    Texts, SettledPartTest,
    ::testing::Values(SettledCase{"NothingYet", u"¦"}, SettledCase{"OneLine", u"¦オリオン座は"},
                      SettledCase{"LinesOfOneParagraph", u"¦一行目\n二行目\n"},
                      SettledCase{"AfterAParagraph", u"段落一。\n\n¦段落二"},
                      SettledCase{"AfterTheLastBlankLine", u"一\n\n二\n\n¦三"},
                      SettledCase{"BlankLineNotYetFollowed", u"一\n\n¦二\n\n"},
                      SettledCase{"BeforeAHeading", u"前。\n\n¦## 見どころ\n本文"},
                      SettledCase{"ListItemJoinsTheList", u"¦- 一\n\n- 二"},
                      SettledCase{"OrderedItemJoinsTheList", u"¦1. 一\n\n2. 二"},
                      SettledCase{"IndentedLineContinuesTheItem", u"¦- 一\n\n  続き"},
                      SettledCase{"TextAfterAList", u"- 一\n- 二\n\n¦後"},
                      SettledCase{"QuoteMayJoinTheQuote", u"¦> 一\n\n> 二"},
                      SettledCase{"TextAfterAQuote", u"> 一\n\n¦二"},
                      SettledCase{"OpenFenceKeepsItsBlankLines", u"前\n\n¦```\nコード\n\nまだコード"},
                      SettledCase{"ClosedFence", u"```\nコード\n\nまだ\n```\n\n¦後"},
                      SettledCase{"TildeFenceNotClosedByBackticks", u"¦~~~\nコード\n```\n\n続き"},
                      SettledCase{"ReferenceDefinitionAnywhere", u"¦[星]\n\n後\n\n[星]: http://127.0.0.1/"},
                      SettledCase{"SurrogatePairAtTheEnd", u"前\n\n¦🌟"}),
    testing::CaseName());

}  // namespace
}  // namespace lumivex::info
