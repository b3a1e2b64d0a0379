/*
 * Checks NameIndex, which takes a typed name and gives the table rows it may mean as NameEntry
 * values. find() returns matches ranked exact, then prefix, then substring; first() gives the
 * entry to take, and completions() the texts to show. Expected rows are mostly found by name
 * through rowOf() or by walking the tables, so those tests don't depend on row numbers. Two const
 * indexes, one without and one with the solar-system bodies, are built once and shared.
 * SmallTablesTest has a small index of its own, which a test may change with setBodies().
 */
#include "data/name_index.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "support/qt_printers.h"

namespace lumivex::data {

// Found by argument-dependent lookup, so it lives beside NameEntry.
void PrintTo(const NameEntry& entry, std::ostream* out)
{
    *out << "kind " << static_cast<int>(entry.kind) << " row " << entry.row;
}

namespace {

// Passes the length along because a string_view from a table need not end in a null character.
QString text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Removes ASCII spaces at the end only. The result is a view of the same characters, so it is
// valid no longer than the argument's text; a name of nothing but spaces becomes empty.
std::string_view trimmedRight(std::string_view name)
{
    while (!name.empty() && name.back() == ' ')
        name.remove_suffix(1);
    return name;
}

// The row a result should point at, found by the column that names it:
// the Japanese name of a constellation, the designation of a deep-sky
// object, the name of a star (without its trailing spaces).
NameEntry rowOf(NameKind kind, std::string_view name)
{
    // Each table is searched from the top, so the first of two equal names wins. The names must
    // match byte for byte, without any folding, so that the expected row does not come from the
    // matching under test. The search starts at row 1 except for the bodies, where it starts at
    // row 0.
    switch (kind) {
    case NameKind::Constellation: {
        const auto table = constellationNameTable();
        for (std::size_t row = 1; row < table.size(); ++row) {
            if (table[row].japaneseName == name)
                return {kind, static_cast<int>(row)};
        }
        break;
    }
    case NameKind::DeepSky: {
        const auto table = ngcTable();
        for (std::size_t row = 1; row < table.size(); ++row) {
            if (table[row][DeepSkyRecord::Designation] == name)
                return {kind, static_cast<int>(row)};
        }
        break;
    }
    case NameKind::Star: {
        const auto table = starNameTable();
        for (std::size_t row = 1; row < table.size(); ++row) {
            if (trimmedRight(table[row].name) == name)
                return {kind, static_cast<int>(row)};
        }
        break;
    }
    case NameKind::Asterism: {
        const auto table = asterismTable();
        for (std::size_t row = 1; row < table.size(); ++row) {
            if (table[row].name == name)
                return {kind, static_cast<int>(row)};
        }
        break;
    }
    case NameKind::Body: {
        const auto table = solarSystemBodyNames();
        for (std::size_t row = 0; row < table.size(); ++row) {
            if (table[row].englishName == name)
                return {kind, static_cast<int>(row)};
        }
        break;
    }
    // FeaturedDeepSky has no case of its own, so asking for it ends in the failure below.
    default: break;
    }
    // ADD_FAILURE() marks the test as failed but lets it run on. Row -1 is no table row, so the
    // caller's comparison fails as well.
    ADD_FAILURE() << "no table row named " << name;
    return {kind, -1};
}

// Must be given the index that produced the matches. A match without a deep-sky record is kept as
// a marker text instead of being skipped, so a stray star or constellation among the results makes
// the comparison fail.
std::vector<std::string> designationsOf(const NameIndex& index, const std::vector<NameMatch>& matches)
{
    std::vector<std::string> designations;
    for (const NameMatch& match : matches) {
        const DeepSkyRecord* record = index.deepSkyRecord(match.entry);
        designations.emplace_back(record ? (*record)[DeepSkyRecord::Designation] : "(not deep sky)");
    }
    return designations;
}

// The function-local static is built at the first call and then reused by the later tests. It has
// no bodies, since nothing calls setBodies() on it.
const NameIndex& builtInIndex()
{
    static const NameIndex index;
    return index;
}

// As the window and --chart use it: the Sun, Moon and planets too.
const NameIndex& indexWithBodies()
{
    // The lambda allows setBodies() to be called on a local index before the shared one becomes
    // const.
    static const NameIndex index = [] {
        NameIndex withBodies;
        withBodies.setBodies(solarSystemBodyNames());
        return withBodies;
    }();
    return index;
}

// ---- Typed queries and what Enter takes ----

struct QueryCase {
    // Used as the test's name, which GoogleTest requires to be unique in the suite and made of
    // letters, digits and underscores.
    const char* name;
    const char* query;
    NameKind kind;
    const char* expectedName;  // as rowOf() reads it
};

// Without this overload GoogleTest would print the bytes of the struct, pointers included.
void PrintTo(const QueryCase& c, std::ostream* out)
{
    *out << c.name;
}

class FirstMatchTest : public ::testing::TestWithParam<QueryCase> {};

// Runs with the bodies present, so the cases for other kinds also show that a planet's name does
// not push out the expected row.
TEST_P(FirstMatchTest, TakesTheExpectedRow)
{
    const std::optional<NameEntry> found = indexWithBodies().first(text(GetParam().query));
    // Stops the test before the empty optional would be dereferenced.
    ASSERT_TRUE(found.has_value()) << GetParam().query;
    EXPECT_EQ(*found, rowOf(GetParam().kind, GetParam().expectedName));
}

// The Orion spellings are the ways a user may type it (kana, half-width,
// Latin, its abbreviation); the other names are the usual Japanese and Latin
// names of the objects (IAU constellation list, Messier catalogue).
INSTANTIATE_TEST_SUITE_P(
    Queries, FirstMatchTest,
    ::testing::Values(
        QueryCase{"OrionHiragana", "おりおん", NameKind::Constellation, "オリオン"},
        QueryCase{"OrionHalfWidth", "ｵﾘｵﾝ", NameKind::Constellation, "オリオン"},
        QueryCase{"OrionAbbreviationUpper", "ORI", NameKind::Constellation, "オリオン"},
        QueryCase{"OrionAbbreviationLower", "ori", NameKind::Constellation, "オリオン"},
        QueryCase{"OrionLatin", "Orion", NameKind::Constellation, "オリオン"},
        QueryCase{"OrionWithMark", "オリオン座", NameKind::Constellation, "オリオン"},
        QueryCase{"OrionKatakana", "オリオン", NameKind::Constellation, "オリオン"},
        QueryCase{"CanisMajorLatinLower", "canis major", NameKind::Constellation, "おおいぬ"},
        QueryCase{"CanisMajorAbbreviation", "CMa", NameKind::Constellation, "おおいぬ"},
        QueryCase{"CanisMinorNotMajor", "cmi", NameKind::Constellation, "こいぬ"},
        QueryCase{"BootesWithAccent", "Boötes", NameKind::Constellation, "うしかい"},
        QueryCase{"CassiopeiaHalfWidth", "ｶｼｵﾍﾟﾔ座", NameKind::Constellation, "カシオペヤ"},
        QueryCase{"CassiopeiaHiragana", "かしおぺや", NameKind::Constellation, "カシオペヤ"},
        QueryCase{"OctansFarSouth", "はちぶんぎ座", NameKind::Constellation, "はちぶんぎ"},
        QueryCase{"SerpensPlain", "へび座", NameKind::Constellation, "へび（頭）"},
        QueryCase{"SerpensHead", "へび（頭）", NameKind::Constellation, "へび（頭）"},
        QueryCase{"SerpensTail", "へび（尾）", NameKind::Constellation, "へび（尾）"},
        QueryCase{"SerpensTailAsShown", "へび座（尾）", NameKind::Constellation, "へび（尾）"},
        QueryCase{"SerpensTailAsciiParentheses", "へび(尾)", NameKind::Constellation, "へび（尾）"},
        QueryCase{"SerpensLatin", "Serpens", NameKind::Constellation, "へび（頭）"},
        QueryCase{"OphiuchusNotSerpens", "へびつかい", NameKind::Constellation, "へびつかい"},
        QueryCase{"VelaOneKana", "ほ", NameKind::Constellation, "ほ"},
        QueryCase{"SagittaOneKana", "や座", NameKind::Constellation, "や"},
        QueryCase{"M42Plain", "M42", NameKind::DeepSky, "M42"},
        QueryCase{"M42Spaced", "m 42", NameKind::DeepSky, "M42"},
        QueryCase{"M42LeadingZero", "M042", NameKind::DeepSky, "M42"},
        QueryCase{"M42FullWidth", "Ｍ４２", NameKind::DeepSky, "M42"},
        QueryCase{"M1NotM10", "M1", NameKind::DeepSky, "M1"},
        QueryCase{"Ngc2024", "NGC2024", NameKind::DeepSky, "NGC2024"},
        QueryCase{"Ngc2024Spaced", "ngc 2024", NameKind::DeepSky, "NGC2024"},
        QueryCase{"OrionNebula", "オリオン大星雲", NameKind::DeepSky, "M42"},
        QueryCase{"OrionNebulaPrefix", "オリオン大", NameKind::DeepSky, "M42"},
        QueryCase{"CrabNebula", "かに星雲", NameKind::DeepSky, "M1"},
        QueryCase{"SubaruHiragana", "すばる", NameKind::DeepSky, "M45"},
        QueryCase{"SubaruKatakana", "スバル", NameKind::DeepSky, "M45"},
        QueryCase{"PleiadesPrefix", "プレアデス", NameKind::DeepSky, "M45"},
        QueryCase{"RosetteNebula", "ばら星雲", NameKind::DeepSky, "NGC2238"},
        QueryCase{"SunflowerPrefix", "ひまわり", NameKind::DeepSky, "M63"},
        QueryCase{"SharedNicknameTableOrder", "スターバースト銀河", NameKind::DeepSky, "M82"},
        QueryCase{"M91ByItsNgcNumber", "NGC4548", NameKind::DeepSky, "M91"},
        QueryCase{"PolarisHiragana", "ぽらりす", NameKind::Star, "ポラリス"},
        QueryCase{"SiriusHalfWidth", "ｼﾘｳｽ", NameKind::Star, "シリウス"},
        QueryCase{"AlkaidTrailingSpaceInTable", "アルカイド", NameKind::Star, "アルカイド"},
        QueryCase{"MerakTrailingSpaceInTable", "めらく", NameKind::Star, "メラク"},
        QueryCase{"DubheLongVowel", "どぅべー", NameKind::Star, "ドゥベー"},
        // Kanji writings of the kana constellation names.
        QueryCase{"GreatBearKanji", "大熊座", NameKind::Constellation, "おおぐま"},
        QueryCase{"GreatBearKanjiWithoutZa", "大熊", NameKind::Constellation, "おおぐま"},
        QueryCase{"SwanKanji", "白鳥座", NameKind::Constellation, "はくちょう"},
        QueryCase{"ScorpionKanji", "蠍座", NameKind::Constellation, "さそり"},
        QueryCase{"DragonOldKanji", "龍座", NameKind::Constellation, "りゅう"},
        QueryCase{"PhoenixKanji", "鳳凰座", NameKind::Constellation, "ほうおう"},
        QueryCase{"SerpentKanjiIsTheHead", "蛇座", NameKind::Constellation, "へび（頭）"},
        QueryCase{"OphiuchusKanjiNotSerpens", "蛇遣座", NameKind::Constellation, "へびつかい"},
        QueryCase{"SouthernCrossKanji", "南十字座", NameKind::Constellation, "みなみじゅうじ"},
        // Latin proper names (IAU) and Bayer designations of the named stars.
        QueryCase{"VegaLatin", "Vega", NameKind::Star, "ベガ"},
        QueryCase{"SiriusLatinLower", "sirius", NameKind::Star, "シリウス"},
        QueryCase{"BetelgeuseLatin", "Betelgeuse", NameKind::Star, "ベテルギウス"},
        QueryCase{"AlkaidLatin", "ALKAID", NameKind::Star, "アルカイド"},
        QueryCase{"VegaBayer", "α Lyr", NameKind::Star, "ベガ"},
        QueryCase{"VegaBayerNoSpace", "αLyr", NameKind::Star, "ベガ"},
        QueryCase{"MiraBayerOmicron", "ο Cet", NameKind::Star, "ミラ"},
        QueryCase{"MizarBayer", "ζ UMa", NameKind::Star, "ミザール"},
        // Old Japanese and Chinese names.
        QueryCase{"PoleStar", "北極星", NameKind::Star, "ポラリス"},
        QueryCase{"PoleStarReading", "ほっきょくせい", NameKind::Star, "ポラリス"},
        QueryCase{"WeaverStar", "織女星", NameKind::Star, "ベガ"},
        QueryCase{"OrihimeReading", "おりひめぼし", NameKind::Star, "ベガ"},
        QueryCase{"HerdboyStar", "牽牛星", NameKind::Star, "アルタイル"},
        QueryCase{"Hikoboshi", "彦星", NameKind::Star, "アルタイル"},
        QueryCase{"CelestialWolf", "天狼星", NameKind::Star, "シリウス"},
        QueryCase{"OldManStar", "南極老人星", NameKind::Star, "カノープス"},
        QueryCase{"HeikeStar", "平家星", NameKind::Star, "ベテルギウス"},
        QueryCase{"GenjiStar", "げんじぼし", NameKind::Star, "リゲル"},
        QueryCase{"Subaru", "昴", NameKind::DeepSky, "M45"},
        // Asterisms.
        QueryCase{"BigDipper", "北斗七星", NameKind::Asterism, "北斗七星"},
        QueryCase{"BigDipperReading", "ほくとしちせい", NameKind::Asterism, "北斗七星"},
        QueryCase{"BigDipperEnglish", "big dipper", NameKind::Asterism, "北斗七星"},
        QueryCase{"SummerTriangle", "夏の大三角", NameKind::Asterism, "夏の大三角"},
        QueryCase{"WinterTriangle", "冬の大三角", NameKind::Asterism, "冬の大三角"},
        QueryCase{"AutumnSquare", "秋の四辺形", NameKind::Asterism, "秋の四辺形"},
        QueryCase{"GreatSquare", "ペガススの大四辺形", NameKind::Asterism, "秋の四辺形"},
        // The Sun, Moon and planets; an exact name beats a longer one holding it.
        QueryCase{"JupiterKanjiNotTheJupiterNebula", "木星", NameKind::Body, "Jupiter"},
        QueryCase{"JupiterReading", "もくせい", NameKind::Body, "Jupiter"},
        QueryCase{"JupiterEnglish", "Jupiter", NameKind::Body, "Jupiter"},
        QueryCase{"Moon", "月", NameKind::Body, "Moon"}, QueryCase{"Sun", "太陽", NameKind::Body, "Sun"},
        QueryCase{"Neptune", "かいおうせい", NameKind::Body, "Neptune"},
        QueryCase{"JupiterNebulaByItsWholeName", "木星状星雲", NameKind::DeepSky, "NGC3242"},
        // What the field cannot show is not part of the name.
        QueryCase{"ZeroWidthSpaceInAbbreviation", "OR\u200BI", NameKind::Constellation, "オリオン"},
        QueryCase{"ByteOrderMarkFirst", "\uFEFFおりおん", NameKind::Constellation, "オリオン"},
        QueryCase{"BidiMarkAfter", "Vega\u200F", NameKind::Star, "ベガ"},
        QueryCase{"PastedLineBreak", "シリウス\n", NameKind::Star, "シリウス"}),
    [](const ::testing::TestParamInfo<QueryCase>& info) { return std::string(info.param.name); });

struct MissCase {
    const char* name;
    const char* query;
};

void PrintTo(const MissCase& c, std::ostream* out)
{
    *out << c.name;
}

class NearMissTest : public ::testing::TestWithParam<MissCase> {};

// The three ways of asking must agree that there is nothing. A completion shown for a text that
// first() can't resolve would offer the user a choice that Enter does not take.
TEST_P(NearMissTest, FindsNothing)
{
    EXPECT_TRUE(builtInIndex().find(text(GetParam().query)).empty());
    EXPECT_FALSE(builtInIndex().first(text(GetParam().query)).has_value());
    EXPECT_TRUE(builtInIndex().completions(text(GetParam().query), 10).isEmpty());
}

// Typing errors are not forgiven: オリオソ differs from オリオン in one kana, Orino from Orion in two
// swapped letters. A query may be a part of a name but not longer than it, so オリオンX finds nothing.
// Texts that fold to nothing need a rule of their own, since an empty text is a prefix of any name
// and would otherwise match the whole index.
INSTANTIATE_TEST_SUITE_P(
    Queries, NearMissTest,
    ::testing::Values(MissCase{"Letters", "xyz"}, MissCase{"OneKanaWrong", "オリオソ"},
                      MissCase{"LettersSwapped", "Orino"}, MissCase{"NoSuchMessier", "M111"},
                      MissCase{"NoSuchNgc", "NGC2025"}, MissCase{"ExtraLetterAfterName", "オリオンX"},
                      MissCase{"Empty", ""}, MissCase{"OnlySpaces", " \u3000"},
                      // A catalogue number is exact: NGC1 is not NGC1499, M4 begins M40..M49.
                      MissCase{"NgcNumberPrefix", "NGC1"}, MissCase{"NgcNumberPrefixSpaced", "ngc 14"},
                      MissCase{"IcNumber", "IC1"}, MissCase{"OnlyInvisible", "\u200B\u200D\n"}),
    [](const ::testing::TestParamInfo<MissCase>& info) { return std::string(info.param.name); });

// ---- Ranking ----

// M40..M49 begin with "M4" (Messier numbers 1..110), NGC1499 with "NGC1";
// a catalogue number names one object only.
TEST(NameIndexRanking, ACatalogueNumberFindsThatObjectOnly)
{
    const std::vector<NameMatch> m4 = builtInIndex().find(text("m4"));
    EXPECT_EQ(designationsOf(builtInIndex(), m4), std::vector<std::string>{"M4"});
    // Guards the read of m4[0] below.
    ASSERT_EQ(m4.size(), 1u);
    EXPECT_EQ(m4[0].rank, MatchRank::Exact);
    EXPECT_EQ(designationsOf(builtInIndex(), builtInIndex().find(text("NGC1499"))),
              std::vector<std::string>{"NGC1499"});
    // NGC149 is not in the table. It is the beginning of NGC1499, and a prefix match would have
    // found that object.
    EXPECT_TRUE(builtInIndex().find(text("NGC149")).empty());
}

// 木星 is the planet itself and the first word of 木星状星雲 (NGC3242).
TEST(NameIndexRanking, AnExactNameBeatsALongerNameHoldingIt)
{
    // Needs the index with bodies: without them no planet would stand against the nebula.
    const std::vector<NameMatch> matches = indexWithBodies().find(text("木星"));
    ASSERT_EQ(matches.size(), 2u);
    EXPECT_EQ(matches[0].entry, rowOf(NameKind::Body, "Jupiter"));
    EXPECT_EQ(matches[0].rank, MatchRank::Exact);
    // The nebula stays in the list behind the planet, so a longer name remains within reach while
    // the shorter one is typed.
    EXPECT_EQ(matches[1].entry, rowOf(NameKind::DeepSky, "NGC3242"));
    EXPECT_EQ(matches[1].rank, MatchRank::Prefix);
}

// さんかく座 is the name itself, さんかく座銀河 (M33) begins with it and
// みなみのさんかく座 holds it inside; the rank wins over table order, where
// みなみのさんかく (TrA) comes before さんかく (Tri).
TEST(NameIndexRanking, SubstringMatchesComeLastEvenWhenEarlierInTheTable)
{
    const std::vector<NameMatch> matches = builtInIndex().find(text("さんかく"));
    // The readings of 夏の大三角 and 冬の大三角 hold it too, later in the index.
    ASSERT_EQ(matches.size(), 5u);
    // The five matches are one exact, one prefix and three substrings. Matches of equal rank keep
    // the order of the index, which puts the two asterisms behind the constellation.
    EXPECT_EQ(matches[3].entry, rowOf(NameKind::Asterism, "夏の大三角"));
    EXPECT_EQ(matches[4].entry, rowOf(NameKind::Asterism, "冬の大三角"));
    EXPECT_EQ(matches[4].rank, MatchRank::Substring);
    EXPECT_EQ(matches[0].entry, rowOf(NameKind::Constellation, "さんかく"));
    EXPECT_EQ(matches[0].rank, MatchRank::Exact);
    EXPECT_EQ(matches[1].entry, rowOf(NameKind::DeepSky, "M33"));
    EXPECT_EQ(matches[1].rank, MatchRank::Prefix);
    // As a constellation this entry comes before M33 in the index. It stands behind it here
    // because a prefix outranks a substring.
    EXPECT_EQ(matches[2].entry, rowOf(NameKind::Constellation, "みなみのさんかく"));
    EXPECT_EQ(matches[2].rank, MatchRank::Substring);
}

// The nickname オリオン大星雲 begins with the constellation's name, so the same kana are the whole of one
// name and only the start of the other.
TEST(NameIndexRanking, ConstellationBeforeTheNebulaNamedAfterIt)
{
    const std::vector<NameMatch> matches = builtInIndex().find(text("おりおん"));
    // Asks for at least two, as other names may hold these kana too; the order is fixed only for
    // the first two.
    ASSERT_GE(matches.size(), 2u);
    EXPECT_EQ(matches[0].entry, rowOf(NameKind::Constellation, "オリオン"));
    EXPECT_EQ(matches[0].rank, MatchRank::Exact);
    EXPECT_EQ(matches[1].entry, rowOf(NameKind::DeepSky, "M42"));
    EXPECT_EQ(matches[1].rank, MatchRank::Prefix);
}

// The plain へび must offer both halves, the head first, although the table writes them with a
// qualifier in parentheses. へびつかい is a different constellation that merely begins with the same
// kana, so it follows.
TEST(NameIndexRanking, BothHalvesOfSerpensBeforeOphiuchus)
{
    const std::vector<NameMatch> matches = builtInIndex().find(text("へび"));
    ASSERT_GE(matches.size(), 3u);
    EXPECT_EQ(matches[0].entry, rowOf(NameKind::Constellation, "へび（頭）"));
    EXPECT_EQ(matches[1].entry, rowOf(NameKind::Constellation, "へび（尾）"));
    EXPECT_EQ(matches[2].entry, rowOf(NameKind::Constellation, "へびつかい"));
    EXPECT_EQ(matches[2].rank, MatchRank::Prefix);
}

// ---- Completion list ----

TEST(NameIndexCompletions, ShowsJapaneseAndLatinOrDesignationAndNickname)
{
    // The shown text is put together from several columns and is not the text that was matched:
    // the table holds オリオン, and the mark 座 is added for display.
    const QStringList shown = builtInIndex().completions(text("オリオン"), 10);
    ASSERT_GE(shown.size(), 2);
    EXPECT_EQ(shown[0], text("オリオン座 Orion"));
    EXPECT_EQ(shown[1], text("M42 オリオン大星雲"));
}

TEST(NameIndexCompletions, SerpensHalvesShowTheirQualifierAfterTheMark)
{
    // The table writes へび（頭）, so the mark can't simply be put at the end: it goes before the
    // parenthesis. Comparing the whole list also shows that nothing but the two halves matches the
    // Latin name.
    const QStringList shown = builtInIndex().completions(text("Serpens"), 10);
    EXPECT_EQ(shown, QStringList({text("へび座（頭） Serpens"), text("へび座（尾） Serpens")}));
}

TEST(NameIndexCompletions, ObjectWithoutNicknameShowsItsDesignation)
{
    // The object is shown as the table writes it, not as it was typed, and without a trailing
    // space where a nickname would follow.
    EXPECT_EQ(builtInIndex().completions(text("ngc 2024"), 10), QStringList({text("NGC2024")}));
}

TEST(NameIndexCompletions, StarShownWithoutTrailingSpaces)
{
    // A space left at the end of the table's name would show here as a double gap before the Latin
    // name.
    EXPECT_EQ(builtInIndex().completions(text("アルカイド"), 10), QStringList({text("アルカイド Alkaid")}));
}

TEST(NameIndexCompletions, StopsAtTheGivenCount)
{
    // Makes sure there is something to cut off: with exactly three matches the next line would
    // pass even if the limit were ignored.
    EXPECT_GT(builtInIndex().find(text("m")).size(), 3u);
    EXPECT_EQ(builtInIndex().completions(text("m"), 3).size(), 3);
}

// ---- Every table row ----

TEST(NameIndexCoverage, EveryConstellationByJapaneseName)
{
    const auto table = constellationNameTable();
    for (std::size_t row = 1; row < table.size(); ++row) {
        const NameEntry expected{NameKind::Constellation, static_cast<int>(row)};
        const QString japanese = text(table[row].japaneseName);
        // Comparing the optional with a plain entry fails when it is empty too, so no separate
        // check for a missing result is needed.
        EXPECT_EQ(builtInIndex().first(japanese), expected) << table[row].japaneseName;
        // The mark is added at the very end for Serpens as well: へび（頭）座 must still lead to the row
        // へび（頭）.
        EXPECT_EQ(builtInIndex().first(japanese + QChar(u'座')), expected) << table[row].japaneseName;
    }
}

// Serpens has two rows with one Latin name and abbreviation; either may come
// first, as long as the row is among the exact matches and the first has the name.
TEST(NameIndexCoverage, EveryConstellationByLatinNameAndAbbreviation)
{
    const auto table = constellationNameTable();
    for (std::size_t row = 1; row < table.size(); ++row) {
        const NameEntry expected{NameKind::Constellation, static_cast<int>(row)};
        for (std::string_view name : {table[row].latinName, table[row].abbreviation}) {
            // Folding ignores case, so the text as written, in capitals and in small letters must
            // all behave the same.
            for (const QString& typed : {text(name), text(name).toUpper(), text(name).toLower()}) {
                const std::vector<NameMatch> matches = builtInIndex().find(typed);
                // Looks through all the matches, because the two Serpens rows share these names
                // and just one of them can be at the front.
                const bool exact = std::any_of(matches.begin(), matches.end(), [&](const NameMatch& m) {
                    return m.entry == expected && m.rank == MatchRank::Exact;
                });
                EXPECT_TRUE(exact) << typed.toStdString();
                // This check and the next stop the test: front() needs a match, and its row may
                // index the constellation table only if the entry is a constellation.
                ASSERT_FALSE(matches.empty()) << typed.toStdString();
                ASSERT_EQ(matches.front().entry.kind, NameKind::Constellation) << typed.toStdString();
                const ConstellationRow& firstRow = table[static_cast<std::size_t>(matches.front().entry.row)];
                EXPECT_TRUE(firstRow.latinName == table[row].latinName) << typed.toStdString();
            }
        }
    }
}

TEST(NameIndexCoverage, EveryDeepSkyDesignationAsWrittenAndAsTyped)
{
    const auto table = ngcTable();
    for (std::size_t row = 1; row < table.size(); ++row) {
        const NameEntry expected{NameKind::DeepSky, static_cast<int>(row)};
        const QString designation = text(table[row][DeepSkyRecord::Designation]);
        EXPECT_EQ(builtInIndex().first(designation), expected) << designation.toStdString();
        // "M42" typed as "m 042", "NGC2024" as "ngc 02024".
        const qsizetype digits = designation.indexOf(QRegularExpression(QStringLiteral("[0-9]")));
        // digits is the index of the first digit, 1 in M42 and 3 in NGC2024, so left() takes the
        // catalogue's letters and mid() the number.
        const QString typed =
            designation.left(digits).toLower() + QStringLiteral(" 0") + designation.mid(digits);
        EXPECT_EQ(builtInIndex().first(typed), expected) << typed.toStdString();
    }
}

TEST(NameIndexCoverage, EveryNicknameFindsItsObjectExactly)
{
    const auto table = ngcTable();
    int nicknames = 0;
    for (std::size_t row = 1; row < table.size(); ++row) {
        QString nickname = text(table[row][DeepSkyRecord::Nickname]);
        // An object without a nickname has nothing to look up; an empty query would find nothing
        // and fail the check below.
        if (nickname.isEmpty())
            continue;
        ++nicknames;
        // Removes the parentheses that may stand around a nickname in the table. remove() changes
        // the string in place and returns it, which is why the calls can be chained.
        nickname.remove(QChar(u'(')).remove(QChar(u')'));
        const std::vector<NameMatch> matches = builtInIndex().find(nickname);
        const NameEntry expected{NameKind::DeepSky, static_cast<int>(row)};
        // Asks for an exact match anywhere in the list and not for the first one, since objects
        // may share a nickname: for スターバースト銀河 the first match is M82, by table order.
        EXPECT_TRUE(std::any_of(matches.begin(), matches.end(), [&](const NameMatch& m) {
            return m.entry == expected && m.rank == MatchRank::Exact;
        })) << nickname.toStdString();
    }
    // If the column were empty in all rows, the loop would skip them all and the test would pass
    // without having checked anything.
    EXPECT_GT(nicknames, 0);
}

TEST(NameIndexCoverage, EveryStarName)
{
    const auto table = starNameTable();
    for (std::size_t row = 1; row < table.size(); ++row) {
        const NameEntry expected{NameKind::Star, static_cast<int>(row)};
        // Looks the name up once as the table has it, with its trailing spaces if there are some,
        // and on the next line as a user would type it.
        EXPECT_EQ(builtInIndex().first(text(table[row].name)), expected) << table[row].name;
        EXPECT_EQ(builtInIndex().first(text(trimmedRight(table[row].name))), expected) << table[row].name;
    }
}

// 88 IAU constellations with Serpens in two halves, the 110 Messier objects
// and six NGC objects, 32 named stars, four asterisms; the featured objects are among the
// Messier objects and are not listed again.
TEST(NameIndexCoverage, EachObjectListedOnce)
{
    const std::vector<NameEntry> entries = builtInIndex().entries();
    // Counts the listed entries themselves, not search results, so an object listed twice shows up
    // even if a lookup would merge the two.
    const auto count = [&](NameKind kind) {
        return std::count_if(entries.begin(), entries.end(),
                             [&](const NameEntry& e) { return e.kind == kind; });
    };
    EXPECT_EQ(count(NameKind::Constellation), 89);
    EXPECT_EQ(count(NameKind::DeepSky), 116);
    EXPECT_EQ(count(NameKind::FeaturedDeepSky), 0);
    EXPECT_EQ(count(NameKind::Star), 32);
    // Bodies enter an index through setBodies(), which was not called on this one.
    EXPECT_EQ(count(NameKind::Body), 0);
    EXPECT_EQ(count(NameKind::Asterism), 4);
    // Row 0 is the empty first row of the built-in tables; an entry for it would have no name to
    // be found by.
    EXPECT_TRUE(std::none_of(entries.begin(), entries.end(), [](const NameEntry& e) { return e.row == 0; }));
    for (std::size_t row = 1; row < messierTable().size(); ++row) {
        const std::string_view designation = messierTable()[row][DeepSkyRecord::Designation];
        const std::vector<NameMatch> matches = builtInIndex().find(text(designation));
        const auto exact = std::count_if(matches.begin(), matches.end(),
                                         [](const NameMatch& m) { return m.rank == MatchRank::Exact; });
        // Two exact matches would mean that a Messier object is listed twice, for example once as
        // DeepSky and once as FeaturedDeepSky.
        EXPECT_EQ(exact, 1) << designation;
    }
}

// Every kanji writing leads to the constellation whose kana name it writes
// (both halves of Serpens share 蛇座; the first is the head).
TEST(NameIndexCoverage, EveryKanjiWritingFindsItsConstellation)
{
    const auto kanji = constellationKanjiTable();
    const auto table = constellationNameTable();
    // The loop starts at row 1, so a table of just its empty row would pass without a single
    // lookup.
    ASSERT_GT(kanji.size(), 1u);
    for (std::size_t k = 1; k < kanji.size(); ++k) {
        const std::optional<NameEntry> found = builtInIndex().first(text(kanji[k].kanji));
        ASSERT_TRUE(found.has_value()) << kanji[k].kanji;
        // The kind must be settled before the row is used as an index into the constellation table
        // on the next line.
        ASSERT_EQ(found->kind, NameKind::Constellation) << kanji[k].kanji;
        const std::string_view kana = table[static_cast<std::size_t>(found->row)].japaneseName;
        // Compares the name without its qualifier: へび（頭） is cut to へび. For a name without a
        // parenthesis find() gives npos, and substr() then takes it whole.
        EXPECT_EQ(kana.substr(0, kana.find("（")), kanji[k].kanaName) << kanji[k].kanji;
    }
}

// A constellation without a kanji writing is one whose name is a foreign
// word written in katakana (U+30A0..U+30FF).
TEST(NameIndexCoverage, EveryKanaNameHasAKanjiWritingUnlessItIsKatakana)
{
    const auto kanji = constellationKanjiTable();
    const auto table = constellationNameTable();
    for (std::size_t row = 1; row < table.size(); ++row) {
        const std::string_view name = table[row].japaneseName;
        const std::string_view kana = name.substr(0, name.find("（"));
        // Skips the empty row 0 of the kanji table. The kana names are compared byte for byte, so
        // the two tables must spell them alike.
        const bool written = std::any_of(kanji.begin() + 1, kanji.end(),
                                         [&](const ConstellationKanjiRow& k) { return k.kanaName == kana; });
        if (written)
            continue;
        // The range is given in Unicode code points, while the table holds UTF-8, where each of
        // these characters takes three bytes; as a QString each is a single unit.
        const QString q = text(kana);
        EXPECT_TRUE(std::all_of(q.begin(), q.end(),
                                [](QChar c) { return c.unicode() >= 0x30A0 && c.unicode() <= 0x30FF; }))
            << name << " has no kanji writing";
    }
}

TEST(NameIndexCoverage, EveryStarHasItsLatinNameAndBayerDesignation)
{
    const auto stars = starNameTable();
    for (std::size_t row = 1; row < stars.size(); ++row) {
        const NameEntry star{NameKind::Star, static_cast<int>(row)};
        const StarOtherNamesRow* other = builtInIndex().starOtherNames(star);
        // Stops the test on a star without other names, because other is dereferenced from here
        // on.
        ASSERT_NE(other, nullptr) << stars[row].name;
        // The star must come first and not merely be among the matches, so a new name elsewhere
        // that folds to the same text and is listed earlier would fail here.
        EXPECT_EQ(builtInIndex().first(text(other->latinName)), star) << other->latinName;
        EXPECT_EQ(builtInIndex().first(text(other->bayerName)), star) << other->bayerName;
        for (std::string_view name : other->traditionalNames) {
            // Slots without a name hold an empty text; looked up, it would find nothing and fail
            // the check.
            if (name.empty())
                continue;
            EXPECT_EQ(builtInIndex().first(text(name)), star) << name;
        }
    }
}

// Names longer than kLongestQuery are not looked up at all; one just
// within it is, spaces and all.
TEST(NameIndexLimits, ALongTextFindsNothing)
{
    // オリオン is four UTF-16 units, so kLongestQuery - 4 spaces bring the text exactly to the limit.
    const QString padded = text("オリオン") + QString(kLongestQuery - 4, QChar(u' '));
    ASSERT_EQ(padded.size(), kLongestQuery);
    EXPECT_EQ(builtInIndex().first(padded), rowOf(NameKind::Constellation, "オリオン"));
    // One more space must find nothing, although folding would strip the spaces and leave オリオン.
    // The limit therefore applies to the text as typed, before it is folded.
    EXPECT_TRUE(builtInIndex().find(padded + QChar(u' ')).empty());
    EXPECT_TRUE(builtInIndex().find(QString(100000, QChar(u'オ'))).empty());
}

// Typing on, deleting and starting again: the narrowed lookup gives what a
// fresh lookup of the same text gives, at every step.
TEST(NameIndexNarrowing, GivesTheSameMatchesAsAFreshLookup)
{
    // Each session is a run of edits in one search field. A longer text can match rows that the
    // shorter one did not: NGC149 finds nothing and NGC1499 finds an object, and M04 means M4
    // while M042 means M42. Filtering the previous matches is therefore not enough at such steps,
    // nor after a deletion or a change to a different text such as X.
    const std::vector<std::vector<const char*>> sessions{
        {"o", "or", "ori", "orio", "orion", "orio", "ori", "or", "o", ""},
        {"N", "NG", "NGC", "NGC1", "NGC14", "NGC149", "NGC1499"},
        {"M", "M0", "M04", "M042", "M42", "M4"},
        {"お", "おり", "おりお", "おりおん", "おりおん座", "X", "もく", "もくせい"},
        {"木", "木星", "木星状", "木星状星雲"},
        {"ﾍﾟ", "ﾍﾟｶﾞ", "ﾍﾟｶﾞｽｽ", "ﾍﾟｶﾞｽｽの大四辺形"},
    };
    for (const std::vector<const char*>& typedTexts : sessions) {
        // Carries what one lookup learned to the next and so lives as long as the session; the
        // next session begins with a new one.
        NameIndex::Narrowing narrowing;
        for (const char* typed : typedTexts) {
            const std::vector<NameMatch> narrowed = indexWithBodies().find(text(typed), narrowing);
            const std::vector<NameMatch> fresh = indexWithBodies().find(text(typed));
            // Stops the test when the sizes differ, so that the loop does not read past the end of
            // narrowed.
            ASSERT_EQ(narrowed.size(), fresh.size()) << typed;
            for (std::size_t i = 0; i < fresh.size(); ++i) {
                EXPECT_EQ(narrowed[i].entry, fresh[i].entry) << typed;
                EXPECT_EQ(narrowed[i].rank, fresh[i].rank) << typed;
            }
        }
    }
}

// ---- Tables other than the built-in ones ----

class SmallTablesTest : public ::testing::Test {
protected:
    // As in the built-in tables, row 0 is empty and the first real row is 1. Static storage keeps
    // these arrays alive longer than the index built on them.
    static constexpr std::array<ConstellationRow, 2> kConstellations{{
        ConstellationRow{},
        ConstellationRow{60, "Ori", "Orion", "オリオン", 80.0, 3},
    }};
    static constexpr std::array<DeepSkyRecord, 2> kDeepSky{{
        DeepSkyRecord{},
        DeepSkyRecord{{"M42", "4.0", "散光星雲", "オリオン座", "(オリオン大星雲)"}},
    }};
    // M42 again, and one object only this table has.
    static constexpr std::array<DeepSkyRecord, 3> kFeatured{{
        DeepSkyRecord{},
        DeepSkyRecord{{"M42", "4.0", "散光星雲", "オリオン座", "(オリオン大星雲)"}},
        DeepSkyRecord{{"NGC7000", "4.0", "散光星雲", "はくちょう座", "（北アメリカ星雲）"}},
    }};
    // The trailing space is deliberate: the trimming test depends on it.
    static constexpr std::array<StarNameRow, 2> kStars{{StarNameRow{}, StarNameRow{"リゲル ", 78.6, -8.2}}};

    // GoogleTest makes a new fixture object for each test, so bodies set in one test do not reach
    // the next. The last four tables are left empty.
    NameIndex index{NameTables{kConstellations, kDeepSky, kFeatured, kStars, {}, {}, {}, {}}};
};

TEST_F(SmallTablesTest, FeaturedObjectMissingFromTheDeepSkyTableIsListed)
{
    // Row 2 counts within the featured table; the kind in the entry tells which table the row
    // belongs to.
    EXPECT_EQ(index.first(text("ngc 7000")), (NameEntry{NameKind::FeaturedDeepSky, 2}));
    // The table has this nickname in full-width parentheses, yet it is found and, on the next
    // line, shown without them.
    EXPECT_EQ(index.first(text("北アメリカ星雲")), (NameEntry{NameKind::FeaturedDeepSky, 2}));
    EXPECT_EQ(index.completions(text("NGC7000"), 5), QStringList({text("NGC7000 北アメリカ星雲")}));
    // kDeepSky has rows 0 and 1 only, so row 2 can be resolved only if the accessor follows the
    // kind to the featured table.
    ASSERT_NE(index.deepSkyRecord({NameKind::FeaturedDeepSky, 2}), nullptr);
    EXPECT_EQ((*index.deepSkyRecord({NameKind::FeaturedDeepSky, 2}))[DeepSkyRecord::Designation], "NGC7000");
}

TEST_F(SmallTablesTest, FeaturedCopyOfADeepSkyRowIsNotListedTwice)
{
    const std::vector<NameMatch> matches = index.find(text("M42"));
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(matches[0].entry, (NameEntry{NameKind::DeepSky, 1}));
    // One constellation, M42, NGC7000 and one star. A fifth entry would be the featured copy of
    // M42.
    EXPECT_EQ(index.entries().size(), 4u);
}

TEST_F(SmallTablesTest, BodiesFoundAfterTheTablesAndReplacedByANewList)
{
    // Row 0 empty as in the built-in tables: it has no name to find.
    static constexpr std::array<BodyNameRow, 3> kBodies{{{}, {"月", "Moon", ""}, {"オリオン", "", ""}}};
    // The entries found below give the body's position in this list as their row.
    index.setBodies(kBodies);
    EXPECT_EQ(index.first(text("moon")), (NameEntry{NameKind::Body, 1}));
    EXPECT_EQ(index.first(text("月")), (NameEntry{NameKind::Body, 1}));
    EXPECT_EQ(index.completions(text("MOON"), 5), QStringList({text("月 Moon")}));
    // A body with the same name as a constellation comes after it.
    const std::vector<NameMatch> both = index.find(text("おりおん"));
    ASSERT_GE(both.size(), 2u);
    EXPECT_EQ(both[0].entry, (NameEntry{NameKind::Constellation, 1}));
    // The body's name is the whole query, so it also comes before M42, whose nickname merely
    // begins with オリオン, even though bodies stand after the tables.
    EXPECT_EQ(both[1].entry, (NameEntry{NameKind::Body, 2}));

    // Here row 0 has a name and must be found, which shows that a row is left out for being empty
    // and not for being the first.
    static constexpr std::array<BodyNameRow, 1> kOther{{{"木星", "Jupiter", ""}}};
    NameIndex::Narrowing narrowing;
    // Leaves the match for Moon in narrowing, so the state is out of date once the list is
    // replaced.
    ASSERT_EQ(index.find(text("mo"), narrowing).size(), 1u);
    index.setBodies(kOther);
    // A lookup narrowed before the new list starts again.
    EXPECT_TRUE(index.find(text("moo"), narrowing).empty());
    EXPECT_EQ(index.find(text("j"), narrowing).size(), 1u);
    // The same check without a Narrowing: the old body is gone from the index itself and not just
    // from the narrowed lookup.
    EXPECT_TRUE(index.find(text("moon")).empty());
    EXPECT_EQ(index.first(text("jupiter")), (NameEntry{NameKind::Body, 0}));
    EXPECT_EQ(index.displayText({NameKind::Body, 0}), text("木星 Jupiter"));
}

TEST_F(SmallTablesTest, StarNameTrimmedForMatchingAndShowing)
{
    EXPECT_EQ(index.first(text("りげる")), (NameEntry{NameKind::Star, 1}));
    // Neither the trailing space nor a Latin name is shown; this fixture gives the index no other
    // names for its stars.
    EXPECT_EQ(index.displayText({NameKind::Star, 1}), text("リゲル"));
}

}  // namespace
}  // namespace lumivex::data
