/*
 * Checks the two functions that make typed text comparable: foldName(), which brings the spellings
 * of a name to one form, and normaliseDesignation(), which reads a catalogue number such as "m
 * 042" as M42 or gives nothing. Each has a parameterised test over pairs of typed and expected
 * UTF-8 texts, which text() turns into QStrings. One more test checks that several spellings of a
 * single constellation agree with each other.
 */
#include "data/name_folding.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "support/qt_printers.h"

namespace lumivex::data {
namespace {

// The length is taken up to the terminating null, so a text with a null inside would be cut there.
QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Expected foldings follow the Unicode character charts: hiragana U+3041..U+3096
// pair with katakana U+30A1..U+30F6; half-width katakana U+FF66..U+FF9D and
// the half-width voicing mark U+FF9E compose to the full-width kana under NFKC
// (UAX #15); full-width Latin and digits U+FF01..U+FF5E are the ASCII forms;
// U+3000 is the ideographic space.
struct FoldCase {
    // Becomes part of the GoogleTest test name, so it must be unique within the suite and hold
    // only letters, digits and underscores.
    const char* name;
    const char* typed;
    const char* folded;
};

// Keeps failure output to the case's name; GoogleTest picks this overload up by argument-dependent
// lookup.
void PrintTo(const FoldCase& c, std::ostream* out)
{
    *out << c.name;
}

class FoldNameTest : public ::testing::TestWithParam<FoldCase> {};

TEST_P(FoldNameTest, GivesTheFoldedForm)
{
    EXPECT_EQ(foldName(text(GetParam().typed)), text(GetParam().folded));
}

// Marks are not all treated alike: ö loses its accent and becomes o, but ガ must not lose its
// voicing and become カ. Half-width kana write that voicing as a character of its own, so the six
// characters of ﾍﾟｶﾞｽｽ fold to the four of ペガスス. The ending 座 is judged once spaces and invisible
// characters are out of the way, so it goes even with U+200B behind it. One is removed at most,
// and a text that is nothing else keeps it.
INSTANTIATE_TEST_SUITE_P(
    Names, FoldNameTest,
    ::testing::Values(
        FoldCase{"HiraganaToKatakana", "おりおん", "オリオン"},
        FoldCase{"KatakanaUnchanged", "オリオン", "オリオン"},
        FoldCase{"HalfWidthKatakana", "ｵﾘｵﾝ", "オリオン"}, FoldCase{"HalfWidthVoicedMark", "ｶﾞ", "ガ"},
        FoldCase{"HalfWidthSemiVoicedMark", "ﾍﾟｶﾞｽｽ", "ペガスス"},
        FoldCase{"HalfWidthLongVowel", "ﾄﾞｩﾍﾞｰ", "ドゥベー"},
        FoldCase{"HiraganaVoicedAndSmall", "どぅべー", "ドゥベー"}, FoldCase{"HiraganaVu", "ゔ", "ヴ"},
        FoldCase{"FullWidthLatinAndDigits", "Ｍ４２", "m42"}, FoldCase{"UpperCase", "ORI", "ori"},
        FoldCase{"MixedCase", "Orion", "orion"}, FoldCase{"AccentDropped", "Boötes", "bootes"},
        FoldCase{"AsciiSpaces", " Canis  Major ", "canismajor"},
        FoldCase{"IdeographicSpace", "おおいぬ\u3000座", "オオイヌ"},
        FoldCase{"TrailingConstellationMark", "オリオン座", "オリオン"},
        FoldCase{"MarkBeforeSpace", "オリオン座 ", "オリオン"},
        FoldCase{"OnlyOneTrailingMarkRemoved", "座座", "座"}, FoldCase{"MarkAloneKept", "座", "座"},
        FoldCase{"MarkInsideKept", "さんかく座銀河", "サンカク座銀河"},
        FoldCase{"FullWidthParentheses", "へび（頭）", "ヘビ(頭)"},
        FoldCase{"KanjiUnchanged", "干潟星雲", "干潟星雲"}, FoldCase{"Empty", "", ""},
        FoldCase{"OnlySpaces", " \u3000 ", ""},
        // Invisible in the field, so not part of the name: format characters
        // (Unicode category Cf) and control characters (Cc).
        FoldCase{"ZeroWidthSpace", "OR\u200BI", "ori"},
        FoldCase{"ZeroWidthNonJoiner", "オリ\u200Cオン", "オリオン"},
        FoldCase{"ZeroWidthJoiner", "\u200Dべが", "ベガ"}, FoldCase{"ByteOrderMark", "\uFEFFM42", "m42"},
        FoldCase{"LeftToRightMark", "Vega\u200E", "vega"}, FoldCase{"RightToLeftMark", "\u200FVega", "vega"},
        FoldCase{"BidiEmbeddingAndPop", "\u202AOrion\u202C", "orion"},
        FoldCase{"BidiIsolates", "\u2066しりうす\u2069", "シリウス"},
        FoldCase{"ArabicLetterMark", "M\u061C42", "m42"}, FoldCase{"WordJoiner", "M\u206042", "m42"},
        FoldCase{"PastedLineBreak", "オリオン\n", "オリオン"}, FoldCase{"PastedCrLf", "ORI\r\n", "ori"},
        FoldCase{"Tab", "Canis\tMajor", "canismajor"},
        FoldCase{"MarkBeforeZeroWidthSpace", "オリオン座\u200B", "オリオン"},
        FoldCase{"OnlyInvisible", "\u200B\uFEFF\n", ""}),
    [](const ::testing::TestParamInfo<FoldCase>& info) { return std::string(info.param.name); });

// Every way a user may type Orion (kana, half-width, with or without 座, spaced) folds to one text.
TEST(FoldName, OrionSpellingsAgree)
{
    // The spellings are compared with another folded spelling, not with a literal, so this test is
    // about agreement alone; the folded form itself is checked by the cases above.
    const QString orion = foldName(text("オリオン座"));
    for (const char* typed :
         {"おりおん", "ｵﾘｵﾝ", "オリオン", "オリオン座", "おりおん座", "ｵﾘｵﾝ座", "オ リ オ ン"})
        EXPECT_EQ(foldName(text(typed)), orion) << typed;
}

struct DesignationCase {
    const char* name;
    const char* typed;
    // Empty when the typed text is not a catalogue number and the function must return nothing.
    std::optional<const char*> designation;
};

void PrintTo(const DesignationCase& c, std::ostream* out)
{
    *out << c.name;
}

class DesignationTest : public ::testing::TestWithParam<DesignationCase> {};

TEST_P(DesignationTest, ReadsTheDesignation)
{
    const std::optional<QString> designation = normaliseDesignation(text(GetParam().typed));
    // The two branches keep a refused text apart from a wrong one: the first needs a value and
    // compares it, the second needs none at all.
    if (GetParam().designation) {
        ASSERT_TRUE(designation.has_value()) << GetParam().typed;
        EXPECT_EQ(*designation, text(*GetParam().designation));
    } else {
        EXPECT_FALSE(designation.has_value()) << designation.value_or(QString()).toStdString();
    }
}

// The result is the catalogue's letters in upper case and the number without spaces or leading
// zeros, so "NGC 0253" gives NGC253. Letters and number are both required and nothing may follow
// the number, hence M42a is refused. "Mon" begins with the Messier letter but has no number, so it
// remains free to be looked up as a constellation abbreviation.
INSTANTIATE_TEST_SUITE_P(
    Typed, DesignationTest,
    ::testing::Values(
        DesignationCase{"Plain", "M42", "M42"}, DesignationCase{"LowerCase", "m42", "M42"},
        DesignationCase{"SpaceInside", "m 42", "M42"}, DesignationCase{"LeadingZero", "M042", "M42"},
        DesignationCase{"FullWidth", "Ｍ４２", "M42"},
        DesignationCase{"IdeographicSpace", "M\u300042", "M42"},
        DesignationCase{"SpelledOut", "Messier 42", "M42"}, DesignationCase{"ThreeDigits", "m110", "M110"},
        DesignationCase{"Ngc", "NGC2024", "NGC2024"},
        DesignationCase{"NgcLowerWithSpace", "ngc 2024", "NGC2024"},
        DesignationCase{"NgcFullWidth", "ＮＧＣ２０２４", "NGC2024"},
        DesignationCase{"NgcLeadingZero", "NGC 0253", "NGC253"}, DesignationCase{"Ic", "ic 434", "IC434"},
        DesignationCase{"NumberAlone", "42", std::nullopt}, DesignationCase{"PrefixAlone", "M", std::nullopt},
        DesignationCase{"NgcAlone", "NGC", std::nullopt},
        DesignationCase{"ConstellationAbbreviation", "Mon", std::nullopt},
        DesignationCase{"TrailingLetter", "M42a", std::nullopt},
        DesignationCase{"OtherCatalogue", "HD 42", std::nullopt},
        DesignationCase{"Nickname", "オリオン大星雲", std::nullopt},
        DesignationCase{"Empty", "", std::nullopt}),
    [](const ::testing::TestParamInfo<DesignationCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumivex::data
