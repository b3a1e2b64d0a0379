/*
 * Pins down two text filters by exact expected output. consoleSafeText turns a text into one line
 * without control characters, while panelSafeAnswer keeps the lines and limits blank lines and
 * stacked accents. Both replace broken surrogates and cut long text to a limit, ending it with a
 * note. Most tests also filter a result a second time, because a filtered text has to come through
 * unchanged. The cases are tables, and the two filters share the CleanCase type.
 */
#include "info/safe_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string_view>

#include "support/case_name.h"
#include "support/qt_printers.h"

// Expected texts are written out by hand from the character classes they
// remove: C0 and C1 controls (ISO/IEC 6429), DEL, and the bidi embeddings,
// overrides and isolates of Unicode's bidirectional algorithm (UAX #9).
namespace lumivex::info {
namespace {

using namespace std::string_view_literals;

// Qt 6.4 has no QString constructor for char16_t text; the size keeps NULs inside.
QString u16(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// The note is 7 UTF-16 units long and counts towards the limit, so a text cut to 40 keeps 33 units
// of its own.
const QString kNote = QStringLiteral("…（以下省略）");

struct CleanCase {
    const char* name;
    QString input;
    QString expected;
};

// googletest finds this by argument-dependent lookup and prints the case's name in place of the
// raw bytes of the struct.
void PrintTo(const CleanCase& c, std::ostream* out)
{
    *out << c.name;
}

class ConsoleSafeTextTest : public ::testing::TestWithParam<CleanCase> {};

TEST_P(ConsoleSafeTextTest, LeavesNoTerminalControlAndOneLine)
{
    EXPECT_EQ(consoleSafeText(GetParam().input), GetParam().expected);
    // A second pass has to change nothing, so a text may go through the filter more than once.
    EXPECT_EQ(consoleSafeText(consoleSafeText(GetParam().input)), GetParam().expected);
}

// Only the control characters go; the printable rest of an escape sequence stays, as in
// "]0;ownedok" after ESC and BEL are dropped. U+009B is the one-character form of ESC [, so it is
// removed too and leaves "31m". CR LF counts as one line break and gives one space, and tab is the
// one control that is kept.
INSTANTIATE_TEST_SUITE_P(
    Texts, ConsoleSafeTextTest,
    ::testing::Values(
        CleanCase{"plain_japanese", QStringLiteral("認証に失敗しました"),
                  QStringLiteral("認証に失敗しました")},
        CleanCase{"title_change", QStringLiteral("\x1b]0;owned\x07ok"), QStringLiteral("]0;ownedok")},
        CleanCase{"screen_clear", QStringLiteral("\x1b[2J\x1b[Hok"), QStringLiteral("[2J[Hok")},
        CleanCase{"clipboard_write", QStringLiteral("\x1b]52;c;ZXZpbA==\x1b\\ok"),
                  QStringLiteral("]52;c;ZXZpbA==\\ok")},
        CleanCase{"c1_csi_and_del", u16(u"a\u009b31mb\u007fc\u0085d"sv), QStringLiteral("a31mbcd")},
        CleanCase{"bidi_override_and_isolates", u16(u"a\u202egnp.exe\u202c\u2066b\u2069"sv),
                  QStringLiteral("agnp.exeb")},
        CleanCase{"tab_kept_line_breaks_become_spaces", QStringLiteral("a\tb\r\nc\nd\re"),
                  QStringLiteral("a\tb c d e")},
        CleanCase{"nul_and_backspace", u16(u"a\0b\bc"sv), QStringLiteral("abc")}),
    testing::CaseName());

TEST(ConsoleSafeTextCapTest, LongTextIsCutToTheLimitWithTheNote)
{
    const QString cut = consoleSafeText(QString(5'000'000, u'A'), 40);
    EXPECT_EQ(cut, QString(40 - kNote.size(), u'A') + kNote);
    // The cut text is exactly 40 units long, note included, so it is within the limit and must not
    // be cut again.
    EXPECT_EQ(consoleSafeText(cut, 40), cut);
}

// The limit is inclusive: 40 units at a limit of 40 get no note.
TEST(ConsoleSafeTextCapTest, TextAtTheLimitIsKept)
{
    EXPECT_EQ(consoleSafeText(QString(40, u'B'), 40), QString(40, u'B'));
}

TEST(ConsoleSafeTextCapTest, CutNeverSplitsASurrogatePair)
{
    // U+1F52D TELESCOPE is two UTF-16 units.
    const QString stars = u16(u"\U0001F52D"sv).repeated(30);
    // The note leaves 20 - 7 = 13 units. Six telescopes fill 12, and the 13th unit would be half
    // of a pair, so it is given up and the result is 19 units long.
    const QString cut = consoleSafeText(stars, 20);
    EXPECT_EQ(cut, u16(u"\U0001F52D"sv).repeated(6) + kNote);
}

class PanelSafeAnswerTest : public ::testing::TestWithParam<CleanCase> {};

TEST_P(PanelSafeAnswerTest, KeepsLinesDropsControlsAndCollapsesBlankRuns)
{
    EXPECT_EQ(panelSafeAnswer(GetParam().input), GetParam().expected);
    EXPECT_EQ(panelSafeAnswer(panelSafeAnswer(GetParam().input)), GetParam().expected);
}

// A line holding only spaces or tabs counts as blank, and a run of blank lines shrinks to one, so
// "b", four blank lines and "c" end up one blank line apart. Of 20 accents on one letter 8 remain,
// and the x behind them shows that reading goes on after the surplus.
INSTANTIATE_TEST_SUITE_P(
    Texts, PanelSafeAnswerTest,
    ::testing::Values(
        CleanCase{"paragraphs_kept", QStringLiteral("オリオン座は\n冬の星座です。\n\n三つ星が目印。"),
                  QStringLiteral("オリオン座は\n冬の星座です。\n\n三つ星が目印。")},
        CleanCase{"blank_runs_collapsed", QStringLiteral("a\n\n\n\n\nb\n \n\t\n\nc"),
                  QStringLiteral("a\n\nb\n\nc")},
        CleanCase{"crlf_and_cr_become_lf", QStringLiteral("a\r\nb\rc"), QStringLiteral("a\nb\nc")},
        CleanCase{"escapes_and_bidi_dropped", u16(u"\x1b[2Ja\u202eb\u0007"sv), QStringLiteral("[2Jab")},
        CleanCase{"combining_run_cut_to_eight", QStringLiteral("e") + QString(20, QChar(0x0301)) + u'x',
                  QStringLiteral("e") + QString(8, QChar(0x0301)) + u'x'}),
    testing::CaseName());

// Half a surrogate pair becomes U+FFFD REPLACEMENT CHARACTER and the
// character after it stays (SQLite's UTF-16 reader would take the two together).
struct SurrogateCase {
    const char* name;
    QString input;
    // The two expectations differ only where a line break follows the broken half: the panel keeps
    // the break and the console turns it into a space.
    QString panelExpected;
    QString consoleExpected;
};

void PrintTo(const SurrogateCase& c, std::ostream* out)
{
    *out << c.name;
}

class LoneSurrogateTest : public ::testing::TestWithParam<SurrogateCase> {};

TEST_P(LoneSurrogateTest, BecomesAReplacementCharacterAndKeepsTheNext)
{
    EXPECT_EQ(panelSafeAnswer(GetParam().input), GetParam().panelExpected);
    EXPECT_EQ(panelSafeAnswer(GetParam().panelExpected), GetParam().panelExpected);
    EXPECT_EQ(consoleSafeText(GetParam().input), GetParam().consoleExpected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LoneSurrogateTest,
    ::testing::Values(SurrogateCase{"high_before_a_letter",
                                    u16(u"a\xD800"
                                        u"b"sv),
                                    u16(u"a\uFFFDb"sv), u16(u"a\uFFFDb"sv)},
                      SurrogateCase{"low_alone",
                                    u16(u"a\xDC00"
                                        u"b"sv),
                                    u16(u"a\uFFFDb"sv), u16(u"a\uFFFDb"sv)},
                      SurrogateCase{"high_at_the_end", u16(u"ab\xDBFF"sv), u16(u"ab\uFFFD"sv),
                                    u16(u"ab\uFFFD"sv)},
                      SurrogateCase{"halves_in_the_wrong_order", u16(u"\xDC00\xD800x"sv),
                                    u16(u"\uFFFD\uFFFDx"sv), u16(u"\uFFFD\uFFFDx"sv)},
                      SurrogateCase{"high_before_a_whole_pair", u16(u"\xD800\U0001F52D"sv),
                                    u16(u"\uFFFD\U0001F52D"sv), u16(u"\uFFFD\U0001F52D"sv)},
                      SurrogateCase{"high_before_a_line_break", u16(u"a\xD800\nb"sv), u16(u"a\uFFFD\nb"sv),
                                    u16(u"a\uFFFD b"sv)},
                      SurrogateCase{"high_before_a_japanese_letter", u16(u"\xD83Dオリオン"sv),
                                    u16(u"\uFFFDオリオン"sv), u16(u"\uFFFDオリオン"sv)}),
    testing::CaseName());

// No expected text is given, as the test checks properties of the cut text instead.
struct FloodCase {
    const char* name;
    QString answer;
};

void PrintTo(const FloodCase& c, std::ostream* out)
{
    *out << c.name;
}

class PanelFloodTest : public ::testing::TestWithParam<FloodCase> {};

// Answers that fit the 8 MB body limit and once froze the window for
// seconds while the panel laid them out.
TEST_P(PanelFloodTest, IsCutToTheLimitAndSaysSo)
{
    const QString shown = panelSafeAnswer(GetParam().answer);
    EXPECT_LE(shown.size(), kPanelAnswerChars);
    // Only the last 40 characters are printed on failure, as the text may be very long. The note
    // is expected even for four million newlines, which would collapse to almost nothing, so the
    // length of the collapsed text alone cannot decide whether it appears.
    EXPECT_TRUE(shown.endsWith(kNote)) << shown.right(40).toStdString();
    // The note must not be cut off or added twice when a cut answer is filtered again.
    EXPECT_EQ(panelSafeAnswer(shown), shown);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, PanelFloodTest,
    ::testing::Values(
        FloodCase{"four_million_newlines", QString(4'000'000, u'\n')},
        FloodCase{"combining_accents",
                  u16(u"a\u0301\u0301\u0301\u0301\u0301\u0301\u0301\u0301\u0301\u0301"sv).repeated(130'000)},
        FloodCase{"bidi_overrides", u16(u"\u202e\u202dx"sv).repeated(1'000'000)},
        FloodCase{"long_plain_text", QStringLiteral("星").repeated(3'000'000)}),
    testing::CaseName());

TEST(PanelSafeAnswerCapTest, AnswerAtTheLimitIsShownWhole)
{
    // Plain letters give the filter nothing to remove, so any difference could only come from the
    // cut. The limit is inclusive here as well.
    const QString answer = QString(kPanelAnswerChars, u'x');
    EXPECT_EQ(panelSafeAnswer(answer), answer);
}

}  // namespace
}  // namespace lumivex::info
