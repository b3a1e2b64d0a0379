/*
 * Checks parseSettings, which turns the bytes of a key=value text into either a set of values or
 * an error, using strings alone and no file on disk. Most checks are tables: a case struct holds a
 * name, the text and the expected result, and a TEST_P body parses the text and compares. For
 * tool, model and chatkeyword an absent key and an empty value look the same, while the sky keys
 * are optionals that tell the two apart. Text that is not valid UTF-8 is refused as a whole,
 * whatever good lines it holds.
 */
#include "data/settings_file.h"
#include "support/case_name.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace lumivex::data {
namespace {

struct SettingsCase {
    const char* name;
    // Built from a literal, so it ends at the first NUL; text with NUL bytes inside needs an
    // explicit length, as in NulBytesAreOrdinaryCharacters.
    std::string text;  // the file's bytes
    // The three expected values; an empty string stands for a key that is absent, unrecognised or
    // given without a value.
    std::string tool;
    std::string model;
    std::string chatkeyword;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const SettingsCase& c, std::ostream* out)
{
    *out << c.name;
}

class SettingsParseTest : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(SettingsParseTest, SetsTheThreeValues)
{
    const SettingsCase& c = GetParam();
    const SettingsParse parsed = parseSettings(c.text);
    // Must stop the test here, since the lines below read through the optional.
    ASSERT_TRUE(parsed.values.has_value()) << parsed.error;
    // The fields have other names than the keys: tool fills mytarget, model fills mymodel and
    // chatkeyword fills mykeyword. toStdString gives UTF-8, which matches the bytes of the
    // expected literals.
    EXPECT_EQ(parsed.values->mytarget.toStdString(), c.tool);
    EXPECT_EQ(parsed.values->mymodel.toStdString(), c.model);
    EXPECT_EQ(parsed.values->mykeyword.toStdString(), c.chatkeyword);
}

// CR, LF and CR LF all end a line, in the same text if need be, and the last line counts without
// an end. Empty lines are skipped, so reading CR LF as two ends would do no harm.
INSTANTIATE_TEST_SUITE_P(
    LineEnds, SettingsParseTest,
    ::testing::Values(
        SettingsCase{"Lf", "tool=openai\nmodel=m1\nchatkeyword=k1\n", "openai", "m1", "k1"},
        SettingsCase{"CrLf", "tool=openai\r\nmodel=m1\r\nchatkeyword=k1\r\n", "openai", "m1", "k1"},
        SettingsCase{"CrOnly", "tool=openai\rmodel=m1\rchatkeyword=k1\r", "openai", "m1", "k1"},
        SettingsCase{"Mixed", "tool=openai\rmodel=m1\r\nchatkeyword=k1", "openai", "m1", "k1"},
        SettingsCase{"EmptyLinesBetween", "\n\r\ntool=google\n\n\rmodel=m1\n\n", "google", "m1", ""},
        SettingsCase{"EmptyFile", "", "", "", ""}),
    testing::CaseName());

// Keys are compared whole and untrimmed: "tool = openai" has the key "tool " with a blank, which
// matches nothing. A line without an equals sign changes nothing, so a final "tool" leaves openai
// in place, whereas "chatkeyword=" does overwrite k1 with an empty value. A byte order mark
// becomes part of the key after it and spoils only that line.
INSTANTIATE_TEST_SUITE_P(
    Keys, SettingsParseTest,
    ::testing::Values(
        SettingsCase{"BlanksAroundEqualsLeaveKeyUnrecognised", "tool = openai\n", "", "", ""},
        SettingsCase{"BlankBeforeKey", " tool=openai\n", "", "", ""},
        SettingsCase{"TabBeforeEquals", "model\t=m1\n", "", "", ""},
        SettingsCase{"KeyIsCaseSensitive", "Tool=openai\nMODEL=m1\n", "", "", ""},
        SettingsCase{"HashIsPartOfTheKey", "#tool=openai\n", "", "", ""},
        SettingsCase{"UnknownKeysIgnored", "target=openai\nkeyword=k1\nmodel=m1\n", "", "m1", ""},
        SettingsCase{"LastOccurrenceWins", "tool=google\nmodel=m1\ntool=openai\n", "openai", "m1", ""},
        SettingsCase{"LaterEmptyValueOverwrites", "chatkeyword=k1\nchatkeyword=\n", "", "", ""},
        SettingsCase{"LastLineOnlyAKey", "tool=openai\ntool", "openai", "", ""},
        SettingsCase{"LineWithoutEqualsIgnored", "model=m1\nmodel\nmodel m2\n", "", "m1", ""},
        SettingsCase{"ByteOrderMarkSpoilsFirstKeyOnly", "\xEF\xBB\xBFtool=openai\nmodel=m1\nchatkeyword=k1\n",
                     "", "m1", "k1"},
        SettingsCase{"ByteOrderMarkLaterSpoilsItsKey", "tool=google\n\xEF\xBB\xBFtool=openai\n", "google", "",
                     ""}),
    testing::CaseName());

// A value is the text between the first and second equals sign, trimmed at both ends: "model= a
// =b" yields " a " and then "a". Trimming covers Unicode spaces such as U+3000 and U+00A0, but not
// the byte order mark. U+0085 is a blank and not a line end: otherwise openai in
// OtherUnicodeSpacesTrimmed would land on a line without a key.
INSTANTIATE_TEST_SUITE_P(
    Values, SettingsParseTest,
    ::testing::Values(
        SettingsCase{"ValueStopsAtSecondEquals", "model=a=b\n", "", "a", ""},
        SettingsCase{"DoubleEqualsGivesEmptyValue", "tool==openai\n", "", "", ""},
        SettingsCase{"BlanksAroundValueTrimmed", "model=  gpt-4o \t\n", "", "gpt-4o", ""},
        SettingsCase{"BlanksBeforeSecondEqualsTrimmed", "model= a =b\n", "", "a", ""},
        SettingsCase{"BlanksInsideValueKept", "chatkeyword= 天の 川 \n", "", "", "天の 川"},
        SettingsCase{"IdeographicSpacesTrimmed", "chatkeyword=\u3000\u3000神話\u3000\n", "", "", "神話"},
        SettingsCase{"IdeographicSpaceInsideKept", "chatkeyword=\u3000星の\u3000明るさ\u3000\n", "", "",
                     "星の\u3000明るさ"},
        SettingsCase{"NoBreakSpaceAndTabTrimmed", "model=\u00A0\tm1\t\u00A0\n", "", "m1", ""},
        SettingsCase{"OtherUnicodeSpacesTrimmed",
                     "tool=\u2003\u202F\u205F\u1680\u0085openai\u2028\u2029\v\f\n", "openai", "", ""},
        SettingsCase{"ByteOrderMarkIsNotWhiteSpace", "model=\xEF\xBB\xBFm1\n", "", "\xEF\xBB\xBFm1", ""},
        SettingsCase{"ValueKeepsItsCase", "tool=OpenAI\n", "OpenAI", "", ""},
        SettingsCase{"JapaneseValue", "chatkeyword=ギリシャ神話\n", "", "", "ギリシャ神話"}),
    testing::CaseName());

struct InvalidCase {
    const char* name;
    std::string text;
};

void PrintTo(const InvalidCase& c, std::ostream* out)
{
    *out << c.name;
}

class SettingsInvalidTest : public ::testing::TestWithParam<InvalidCase> {};

// Refusal means both no values and a message. TruncatedBeforeLineEnd has a sound model line after
// the bad one and still gets nothing.
TEST_P(SettingsInvalidTest, RejectsTextThatIsNotUtf8)
{
    const SettingsParse parsed = parseSettings(GetParam().text);
    EXPECT_FALSE(parsed.values.has_value());
    EXPECT_FALSE(parsed.error.empty());
}

// The last three have well-formed lead and continuation bytes but forbidden results: C0 AF is a
// two-byte form of "/", ED A0 80 is U+D800 and F4 90 80 80 is U+110000, one past the last code
// point. In a new case, put no digit or letter a to f straight after a \x escape, which would
// swallow it.
INSTANTIATE_TEST_SUITE_P(NotUtf8, SettingsInvalidTest,
                         ::testing::Values(InvalidCase{"Latin1Letter", "tool=openai\nchatkeyword=caf\xE9\n"},
                                           InvalidCase{"ByteNeverInUtf8", "tool=\xFF\n"},
                                           InvalidCase{"LoneContinuationByte", "\x80tool=openai\n"},
                                           InvalidCase{"TruncatedAtTheEnd", "chatkeyword=\xE7\xA5"},
                                           InvalidCase{"TruncatedBeforeLineEnd",
                                                       "chatkeyword=\xE7\xA5\nmodel=m1\n"},
                                           InvalidCase{"OverlongEncoding", "model=\xC0\xAF\n"},
                                           InvalidCase{"EncodedSurrogate", "model=\xED\xA0\x80\n"},
                                           InvalidCase{"BeyondLastCodePoint", "model=\xF4\x90\x80\x80\n"}),
                         testing::CaseName());

// Odd but valid settings text: it parses like any other.
TEST(SettingsOddText, NulBytesAreOrdinaryCharacters)
{
    // The length is given explicitly, sizeof less the final terminator, so that the NULs inside
    // reach the parser.
    static constexpr char text[] = "tool=open\0ai\nmodel=m\0\n\0chatkeyword=k\n";
    const SettingsParse parsed = parseSettings(std::string_view(text, sizeof text - 1));
    ASSERT_TRUE(parsed.values.has_value()) << parsed.error;
    EXPECT_EQ(parsed.values->mytarget, QStringLiteral("open") + QChar(0) + QStringLiteral("ai"));
    // A NUL is not white space, so trimming leaves it at the end of the value.
    EXPECT_EQ(parsed.values->mymodel, QStringLiteral("m") + QChar(0));
    // The third key starts with a NUL and is therefore not recognised.
    EXPECT_TRUE(parsed.values->mykeyword.isEmpty());
}

TEST(SettingsOddText, ATenMegabyteLineIsReadWhole)
{
    const std::string longValue(10 * 1024 * 1024, 'k');
    const std::string text = "tool=openai\nchatkeyword=" + longValue + "\nmodel=m1";
    const SettingsParse parsed = parseSettings(text);
    ASSERT_TRUE(parsed.values.has_value()) << parsed.error;
    // Bytes and UTF-16 units agree in number because the value is ASCII. Comparing sizes keeps a
    // failure from printing ten megabytes.
    EXPECT_EQ(parsed.values->mykeyword.size(), static_cast<qsizetype>(longValue.size()));
    EXPECT_EQ(parsed.values->mytarget, QStringLiteral("openai"));
    // The line after the long one has to be found too.
    EXPECT_EQ(parsed.values->mymodel, QStringLiteral("m1"));
}

struct SkyKeysCase {
    const char* name;
    const char* text;
    // For this and the next four fields, nullopt means that the key was not in the text, and an
    // empty string that it was given without a value.
    std::optional<QString> place;
    std::optional<QString> latitude;
    std::optional<QString> longitude;
    std::optional<QString> timezone;
    std::optional<QString> sky;
};

void PrintTo(const SkyKeysCase& c, std::ostream* out)
{
    *out << c.name;
}

class SettingsSkyKeysTest : public ::testing::TestWithParam<SkyKeysCase> {};

// The sky keys are kept as written: the sky layer judges the values, so a
// bad one can be named on the console.
TEST_P(SettingsSkyKeysTest, KeepsTheRawValues)
{
    const SkyKeysCase& c = GetParam();
    const SettingsParse parsed = parseSettings(c.text);
    ASSERT_TRUE(parsed.values.has_value()) << parsed.error;
    EXPECT_EQ(parsed.values->place, c.place);
    EXPECT_EQ(parsed.values->latitude, c.latitude);
    EXPECT_EQ(parsed.values->longitude, c.longitude);
    EXPECT_EQ(parsed.values->timezone, c.timezone);
    EXPECT_EQ(parsed.values->sky, c.sky);
}

// QString() equals an empty string but not nullopt, which is what EmptyValueIsGiven relies on. Raw
// still means trimmed: "latitude= 43.06 " is kept as "43.06", while text that is no number passes
// through unchanged.
INSTANTIATE_TEST_SUITE_P(
    SkyKeys, SettingsSkyKeysTest,
    ::testing::Values(
        SkyKeysCase{"NoneGiven", "tool=openai\n", {}, {}, {}, {}, {}},
        SkyKeysCase{"AllFive",
                    "place=札幌\nlatitude= 43.06 \nlongitude=141.35\ntimezone=Asia/Tokyo\nsky=now\n",
                    QStringLiteral("札幌"), QStringLiteral("43.06"), QStringLiteral("141.35"),
                    QStringLiteral("Asia/Tokyo"), QStringLiteral("now")},
        SkyKeysCase{"EmptyValueIsGiven", "place=\r\n", QString(), {}, {}, {}, {}},
        SkyKeysCase{"LastOneWins", "sky=now\nsky=off\n", {}, {}, {}, {}, QStringLiteral("off")},
        SkyKeysCase{
            "BadValueKeptForTheMessage", "latitude=北緯35度\n", {}, QStringLiteral("北緯35度"), {}, {}, {}},
        SkyKeysCase{"KeysAreCaseSensitive", "Place=東京\nSKY=now\n", {}, {}, {}, {}, {}}),
    testing::CaseName());

}  // namespace
}  // namespace lumivex::data
