/*
 * Checks the name search of ChartSession from the typed text to the chart and panel it leads to.
 * find() turns a query into a target, which holds an entry (a kind and a row of that kind's table)
 * and a position, or else into a message. Tables of queries cover spellings and misses, and loops
 * over the built-in tables prove that each name leads back to its own row. The later tests pass
 * the target on to drawDetail(), drawDetailAroundFound(), foundObjectPanel() or foundPanelText()
 * and check the recorded drawing or the text.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include <ostream>
#include <string>
#include <string_view>

#include <QTimeZone>

#include "session/chart_session.h"
#include "sky/reference_ephemeris.h"
#include "sky/solar_system_body.h"
#include "support/case_name.h"
#include "support/qt_printers.h"
#include "support/recording_canvas.h"

namespace lumivex::session {
namespace {

using testing::RecordingCanvas;

// What a query should find, named by the table column that names it: a
// constellation's Latin name, a deep-sky designation, a star's name.
struct QueryCase {
    const char* name;
    const char* query;
    data::NameKind kind;
    // Compared with what namingColumn() returns, so it has to be spelt as the table has it,
    // without trailing spaces.
    const char* names;
};

// GoogleTest prints a failing case's parameter with this operator; without it the message would
// show the struct's raw bytes.
std::ostream& operator<<(std::ostream& out, const QueryCase& c)
{
    return out << c.name;
}

// Some star names are stored with a space at the end: "アルカイド " becomes "アルカイド". Only ASCII spaces
// are removed. The result is a view into the caller's text, which has to outlive it.
std::string_view trimmedRight(std::string_view text)
{
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// Turns an entry back into the name that identifies it. A row means nothing without its kind,
// because each kind counts rows in its own table.
std::string namingColumn(const ChartSession& session, data::NameEntry entry)
{
    const auto row = static_cast<std::size_t>(entry.row);
    switch (entry.kind) {
    case data::NameKind::Constellation:
        return std::string(session.inputs().constellationNameTbl[row].latinName);
    case data::NameKind::DeepSky:
        return std::string(session.inputs().NGCTbl[row][data::DeepSkyRecord::Designation]);
    case data::NameKind::FeaturedDeepSky:
        return std::string(session.inputs().MessierTbl[row][data::DeepSkyRecord::Designation]);
    case data::NameKind::Star: return std::string(trimmedRight(session.inputs().starNameTbl[row].name));
    case data::NameKind::Body: return std::string(data::solarSystemBodyNames()[row].englishName);
    case data::NameKind::Asterism: return std::string(data::asterismTable()[row].name);
    }
    // Reached only for a value outside the enumeration; the empty name equals none of the expected
    // ones, so such a case fails.
    return {};
}

class NameSearchTest : public ::testing::TestWithParam<QueryCase> {
protected:
    ChartSession session;
};

TEST_P(NameSearchTest, FindsWhatTheNameMeans)
{
    const QueryCase& c = GetParam();
    const SearchOutcome outcome = session.find(QString::fromUtf8(c.query));
    // An ASSERT, because the target is dereferenced below. The session's own message is printed to
    // show what it made of the query.
    ASSERT_TRUE(outcome.target.has_value()) << outcome.message.toStdString();
    EXPECT_TRUE(outcome.message.isEmpty());
    // The kind is checked apart from the name, because the same word can name things of different
    // kinds.
    EXPECT_EQ(outcome.target->entry.kind, c.kind);
    EXPECT_EQ(namingColumn(session, outcome.target->entry), c.names);
}

using K = data::NameKind;
// The cases pair different spellings with one row: either kana script, half and full width, upper
// and lower case, spaces, a zero-width space, and the ending 座. "M042" and "m 42" must both end at
// the row whose designation is "M42". A new table entry that captures one of these queries shows
// up here as a wrong kind or name.
INSTANTIATE_TEST_SUITE_P(
    Queries, NameSearchTest,
    ::testing::Values(QueryCase{"Hiragana", "おりおん", K::Constellation, "Orion"},
                      QueryCase{"HalfWidthKatakana", "ｵﾘｵﾝ", K::Constellation, "Orion"},
                      QueryCase{"WithZa", "オリオン座", K::Constellation, "Orion"},
                      QueryCase{"Abbreviation", "ORI", K::Constellation, "Orion"},
                      QueryCase{"LatinLowerCase", "orion", K::Constellation, "Orion"},
                      QueryCase{"SpacesAround", "  オリオン  ", K::Constellation, "Orion"},
                      QueryCase{"SouthernJapanese", "はえ座", K::Constellation, "Musca"},
                      QueryCase{"SouthernLatin", "Musca", K::Constellation, "Musca"},
                      QueryCase{"SouthernAbbreviation", "oct", K::Constellation, "Octans"},
                      QueryCase{"LittleBear", "こぐま", K::Constellation, "Ursa Minor"},
                      QueryCase{"Messier", "M42", K::DeepSky, "M42"},
                      QueryCase{"MessierSpaced", "m 42", K::DeepSky, "M42"},
                      QueryCase{"MessierZeroPadded", "M042", K::DeepSky, "M42"},
                      QueryCase{"MessierFullWidth", "Ｍ４２", K::DeepSky, "M42"},
                      QueryCase{"Ngc", "NGC2024", K::DeepSky, "NGC2024"},
                      QueryCase{"NgcSpacedLowerCase", "ngc 2024", K::DeepSky, "NGC2024"},
                      QueryCase{"Nickname", "オリオン大星雲", K::DeepSky, "M42"},
                      QueryCase{"NicknameHiragana", "かに星雲", K::DeepSky, "M1"},
                      QueryCase{"Star", "ポラリス", K::Star, "ポラリス"},
                      QueryCase{"StarHiragana", "べてるぎうす", K::Star, "ベテルギウス"},
                      QueryCase{"StarStoredWithASpace", "アルカイド", K::Star, "アルカイド"},
                      // Texts from the completion list name one entry each.
                      QueryCase{"ConstellationCompletion", "オリオン座 Orion", K::Constellation, "Orion"},
                      QueryCase{"DeepSkyCompletion", "M42 オリオン大星雲", K::DeepSky, "M42"},
                      QueryCase{"StarCompletion", "シリウス Sirius", K::Star, "シリウス"},
                      QueryCase{"BodyCompletion", "木星 Jupiter", K::Body, "Jupiter"},
                      QueryCase{"KanjiConstellation", "白鳥座", K::Constellation, "Cygnus"},
                      QueryCase{"LatinStarName", "Vega", K::Star, "ベガ"},
                      QueryCase{"TraditionalStarName", "牽牛星", K::Star, "アルタイル"},
                      QueryCase{"SubaruKanji", "昴", K::DeepSky, "M45"},
                      QueryCase{"Asterism", "冬の大三角", K::Asterism, "冬の大三角"},
                      QueryCase{"PlanetNotTheNebula", "木星", K::Body, "Jupiter"},
                      QueryCase{"PlanetReading", "もくせい", K::Body, "Jupiter"},
                      QueryCase{"Moon", "月", K::Body, "Moon"}, QueryCase{"Sun", "太陽", K::Body, "Sun"},
                      QueryCase{"ExactNgcNumberOnly", "NGC1499", K::DeepSky, "NGC1499"},
                      QueryCase{"ZeroWidthSpace", "ORI\u200B", K::Constellation, "Orion"}),
    testing::CaseName());

struct MissCase {
    const char* name;
    const char* query;
    // The complete message, compared as a whole, including the query as the message repeats it.
    const char* message;
};

std::ostream& operator<<(std::ostream& out, const MissCase& c)
{
    return out << c.name;
}

class NameSearchMissTest : public ::testing::TestWithParam<MissCase> {
protected:
    ChartSession session;
};

// A miss is an outcome with no target and with a message; a hit, as in the test above, has a
// target and an empty message.
TEST_P(NameSearchMissTest, SaysWhatWasNotFound)
{
    const SearchOutcome outcome = session.find(QString::fromUtf8(GetParam().query));
    EXPECT_FALSE(outcome.target.has_value());
    EXPECT_EQ(outcome.message, QString::fromUtf8(GetParam().message));
}

// Near misses must not be taken for hits: "NGC1" fails although "NGC1499" is a known designation.
// The message repeats the query trimmed but otherwise as typed, so " ぺがさすX " keeps its hiragana.
// The long query has 25 characters, of which the first 20 are repeated, followed by "…".
INSTANTIATE_TEST_SUITE_P(
    Misses, NameSearchMissTest,
    ::testing::Values(MissCase{"Nonsense", "xyzzy", "見つかりません：xyzzy"},
                      MissCase{"OneLetterTooMany", "オリオンX", "見つかりません：オリオンX"},
                      MissCase{"NoSuchMessier", "M420", "見つかりません：M420"},
                      MissCase{"TrimmedInTheMessage", " ぺがさすX ", "見つかりません：ぺがさすX"},
                      MissCase{"Empty", "", "見つかりません："},
                      MissCase{"NgcNumberPrefix", "NGC1", "見つかりません：NGC1"},
                      // The message repeats a name's worth, not a whole paste.
                      MissCase{"LongTextShortened", "あいうえおかきくけこさしすせそたちつてとなにぬねの",
                               "見つかりません：あいうえおかきくけこさしすせそたちつてと…"}),
    testing::CaseName());

// Hiragana and katakana differ by 0x60 in Unicode (U+3041..U+3096 and U+30A1..U+30F6).
QString otherKana(const QString& text)
{
    // Each character is moved on its own: "オ" (U+30AA) becomes "お" (U+304A). Kanji, Latin letters
    // and the long-vowel mark "ー" (U+30FC) lie outside both ranges and stay, so a name written
    // wholly in kanji comes back unchanged.
    QString swapped = text;
    for (QChar& c : swapped) {
        // The two ranges have to exclude each other through the else: with two separate ifs "お"
        // would be raised to "オ" and then lowered back to "お" in the same turn.
        if (c.unicode() >= 0x3041 && c.unicode() <= 0x3096)
            c = QChar(c.unicode() + 0x60);
        else if (c.unicode() >= 0x30A1 && c.unicode() <= 0x30F6)
            c = QChar(c.unicode() - 0x60);
    }
    return swapped;
}

QString fromTable(std::string_view text)
{
    // The size is passed because a string_view need not end in a NUL. Trimming removes the padding
    // some table names carry.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).trimmed();
}

// Every built-in name leads to its own row, in either kana script. The two
// halves of Serpens share their Latin name and abbreviation: those lead to
// the first half.
TEST(NameSearch, EveryConstellationByItsNamesInBothScripts)
{
    const ChartSession session;
    const auto table = session.inputs().constellationNameTbl;
    // Counting starts at 1, so row 0 is not looked up; an entry's row is the plain index into the
    // table, row 0 included.
    for (std::size_t row = 1; row < table.size(); ++row) {
        const QString japanese = fromTable(table[row].japaneseName);
        for (const QString& query : {japanese, otherKana(japanese)}) {
            const SearchOutcome outcome = session.find(query);
            ASSERT_TRUE(outcome.target) << query.toStdString();
            EXPECT_EQ(outcome.target->entry.kind, data::NameKind::Constellation) << query.toStdString();
            // Here the row itself must match, so no two constellations may share a Japanese name,
            // not even after the change of script.
            EXPECT_EQ(outcome.target->entry.row, static_cast<int>(row)) << query.toStdString();
        }
        for (const QString& query : {fromTable(table[row].latinName), fromTable(table[row].abbreviation)}) {
            const SearchOutcome outcome = session.find(query);
            ASSERT_TRUE(outcome.target) << query.toStdString();
            ASSERT_EQ(outcome.target->entry.kind, data::NameKind::Constellation) << query.toStdString();
            // Compares names and not rows: a query from the second half of Serpens is answered
            // with the first half's row, which has the same Latin name.
            EXPECT_EQ(table[static_cast<std::size_t>(outcome.target->entry.row)].latinName,
                      table[row].latinName)
                << query.toStdString();
        }
    }
}

TEST(NameSearch, EveryDeepSkyObjectAndNamedStar)
{
    const ChartSession session;
    const auto deepSky = session.inputs().NGCTbl;
    for (std::size_t row = 1; row < deepSky.size(); ++row) {
        const QString designation = fromTable(deepSky[row][data::DeepSkyRecord::Designation]);
        const SearchOutcome outcome = session.find(designation);
        ASSERT_TRUE(outcome.target) << designation.toStdString();
        EXPECT_EQ(outcome.target->entry.kind, data::NameKind::DeepSky) << designation.toStdString();
        // This also requires the designations to be unique: a second row with the same one could
        // not be found by it, and the test would fail there.
        EXPECT_EQ(outcome.target->entry.row, static_cast<int>(row)) << designation.toStdString();
    }
    const auto stars = session.inputs().starNameTbl;
    for (std::size_t row = 1; row < stars.size(); ++row) {
        const QString name = fromTable(stars[row].name);
        // A star's name must lead to the star in both scripts, so a name added to another table
        // must not take precedence over it.
        for (const QString& query : {name, otherKana(name)}) {
            const SearchOutcome outcome = session.find(query);
            ASSERT_TRUE(outcome.target) << query.toStdString();
            EXPECT_EQ(outcome.target->entry.kind, data::NameKind::Star) << query.toStdString();
            EXPECT_EQ(outcome.target->entry.row, static_cast<int>(row)) << query.toStdString();
        }
    }
}

// Reference positions: Polaris at RA 02h31m49.1s, Dec +89°15′51″ (J2000,
// Hipparcos); Musca's label point and M42's plotted position as the tables
// give them.
TEST(NameSearch, FindsWhereThingsAre)
{
    const ChartSession session;
    const SearchOutcome polaris = session.find(QStringLiteral("ポラリス"));
    ASSERT_TRUE(polaris.target);
    // 2h31m49.1s is 2.53031 hours, times 15 degrees per hour 37.9546. The declination is 89 +
    // 15/60 + 51/3600 = 89.2642 degrees, within the tolerance of 0.001.
    EXPECT_NEAR(polaris.target->at.raDeg, 37.9546, 1e-3);
    EXPECT_NEAR(polaris.target->at.decDeg, 89.2641, 1e-3);

    const SearchOutcome musca = session.find(QStringLiteral("はえ"));
    ASSERT_TRUE(musca.target);
    // Compared exactly, since the label point is taken from the table without any calculation.
    EXPECT_EQ(musca.target->at.raDeg, 187.5);
    EXPECT_EQ(musca.target->at.decDeg, -70.0);
}

TEST(NameSearch, CompletionsListFoldedMatchesBestFirst)
{
    const ChartSession session;
    const QStringList orion = session.completions(QStringLiteral("おりおん"));
    ASSERT_FALSE(orion.isEmpty());
    // The constellation's own name matches as a whole and comes first; M42 is listed too, because
    // its nickname contains the typed word.
    EXPECT_EQ(orion.front(), QStringLiteral("オリオン座 Orion"));
    EXPECT_TRUE(orion.contains(QStringLiteral("M42 オリオン大星雲")));
    // A single letter can match a great many names, so the list is capped at 12. An empty query
    // offers nothing at all.
    EXPECT_LE(session.completions(QStringLiteral("a")).size(), 12);
    EXPECT_TRUE(session.completions(QString()).isEmpty());
}

// Going to an object: its chart at the normal scale centred on it, a ring
// round it, and its marker where the ring is.
TEST(NameSearch, AnObjectsChartIsCentredOnItAndRingsIt)
{
    ChartSession session;
    RecordingCanvas canvas;
    const SearchOutcome m42 = session.find(QStringLiteral("m42"));
    ASSERT_TRUE(m42.target);
    std::optional<int> pressed;
    // The callback is kept for presses on the drawn markers and runs only at canvas.press() below.
    // It refers to `session` and `pressed`, which therefore have to live as long as the canvas is
    // pressed.
    session.drawDetailAroundFound(
        canvas, *m42.target, [&](const charts::CanvasPress& p) { pressed = session.deepSkyObjectAt(p); });
    const ShownChart& shown = session.shown();
    ASSERT_EQ(shown.kind, ShownChart::Kind::Detail);
    EXPECT_EQ(shown.detailWindow.scale, 1.0);

    // The ring is the last item drawn, so that nothing on the chart covers it. Drawing anything
    // after it would break this lookup.
    const RecordingCanvas::Item& ring = canvas.items().back();
    ASSERT_EQ(ring.kind, RecordingCanvas::Kind::Oval);
    EXPECT_EQ(ring.oval.outline, charts::Colour::Red);
    EXPECT_EQ(ring.oval.fill, charts::Colour::None);
    // (450, 360) is the middle of the detail chart, where the object itself is plotted.
    EXPECT_DOUBLE_EQ((ring.box.x1 + ring.box.x2) / 2.0, 450.0);
    EXPECT_DOUBLE_EQ((ring.box.y1 + ring.box.y2) / 2.0, 360.0);
    // The marker's box starts at the object's point.
    ASSERT_TRUE(canvas.press(451.0, 361.0));
    // Set only if the press hit a marker and deepSkyObjectAt() found a row for it, which shows
    // that markers still work on a chart opened by a search.
    ASSERT_TRUE(pressed);
    EXPECT_EQ(session.inputs().NGCTbl[static_cast<std::size_t>(*pressed)][data::DeepSkyRecord::Designation],
              "M42");
}

// The panel text of M42 as a press on its marker in the detail chart gives it.
TEST(NameSearch, AFoundDeepSkyObjectHasItsPanelAndAStarNone)
{
    QTemporaryDir pictures;
    ASSERT_TRUE(pictures.isValid());
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    // The picture for "M42" is stored under its number padded to three digits. Saving as JPG needs
    // Qt's JPEG plugin, hence the ASSERT.
    ASSERT_TRUE(picture.save(pictures.filePath("M042_icon.jpg"), "JPG"));
    const ChartSession session;
    const SearchOutcome m42 = session.find(QStringLiteral("オリオン大星雲"));
    ASSERT_TRUE(m42.target);
    // Two things can be absent: the load itself, as for the star and the constellation below, and
    // the panel within it. Both have to be there for M42.
    const std::optional<ObjectPanelLoad> load = session.foundObjectPanel(*m42.target, pictures.path());
    ASSERT_TRUE(load && load->panel);
    EXPECT_EQ(load->panel->text,
              QStringLiteral("出典：国立天文台\n\nM42\nオリオン座\n散光星雲\n等級4.0\n(オリオン大星雲)\n"
                             "赤経 05h 35m\n赤緯 -05°23′"));
    const SearchOutcome vega = session.find(QStringLiteral("ベガ"));
    ASSERT_TRUE(vega.target);
    EXPECT_FALSE(session.foundObjectPanel(*vega.target, pictures.path()));
    const SearchOutcome lyra = session.find(QStringLiteral("こと座"));
    ASSERT_TRUE(lyra.target);
    EXPECT_FALSE(session.foundObjectPanel(*lyra.target, pictures.path()));
}

TEST(NameSearch, AConstellationsTargetOpensItsOwnChart)
{
    ChartSession session;
    RecordingCanvas canvas;
    const SearchOutcome musca = session.find(QStringLiteral("ﾊｴ"));
    ASSERT_TRUE(musca.target);
    // The cast drops any fraction of the declination; Musca's is exactly -70, so nothing is lost
    // here.
    session.drawDetail(canvas, musca.target->at.raDeg, static_cast<int>(musca.target->at.decDeg), {});
    const RecordingCanvas::Item* label = canvas.findText("はえ座(Mus)");
    ASSERT_NE(label, nullptr);
    // The chart is centred on the constellation's label point, so its label begins exactly at the
    // middle of the chart.
    EXPECT_DOUBLE_EQ(label->box.x1, 450.0);
    EXPECT_DOUBLE_EQ(label->box.y1, 360.0);
}

// The body table lists the bodies in the order tonight's sky reports them.
TEST(NameSearch, BodyNamesFollowTheBodiesOrder)
{
    const auto names = data::solarSystemBodyNames();
    // An ASSERT, because the loop uses one index for both lists and would read past the end of the
    // shorter one.
    ASSERT_EQ(names.size(), sky::kSolarSystemBodies.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(QString::fromUtf8(names[i].japaneseName), sky::japaneseNameOf(sky::kSolarSystemBodies[i]));
}

QDateTime utcMoment(std::string_view iso)
{
    // Qt reads an ISO text ending in Z as UTC and one without a zone as local time, so the
    // reference moments have to carry their zone.
    return QDateTime::fromString(QString::fromUtf8(iso.data(), static_cast<qsizetype>(iso.size())),
                                 Qt::ISODate);
}

// Positions of an independent ephemeris (Astronomy Engine, see
// reference_ephemeris.h) at one moment in Tokyo; the chart may sit within
// the tolerance the sky tests allow for the bodies.
constexpr double kBodyPositionToleranceDeg = 0.05;

TEST(NameSearch, ABodyIsFoundWhereTonightsSkyPutsIt)
{
    const sky::reference::ReferenceMoment& moment = sky::reference::kMoments[0];
    ChartSession session;
    // The Moon is near enough for its direction to depend on where the observer stands, so the
    // place has to be the one the reference positions were calculated for.
    session.tonightSky().setPlace(sky::ObserverPlace{QStringLiteral("東京"), moment.latitudeDeg,
                                                     moment.longitudeEastDeg,
                                                     QByteArrayLiteral("Asia/Tokyo")});
    session.tonightSky().setLocalDateTime(utcMoment(moment.utc));
    ASSERT_FALSE(session.tonightSky().isOn());  // found also while the sky is off
    // "たいよう" is the reading of 太陽, so the Sun is also found from its kana.
    const std::array<std::pair<const char*, sky::SolarSystemBody>, 3> typed{
        {{"木星", sky::SolarSystemBody::Jupiter},
         {"月", sky::SolarSystemBody::Moon},
         {"たいよう", sky::SolarSystemBody::Sun}}};
    for (const auto& [name, body] : typed) {
        const SearchOutcome found = session.find(QString::fromUtf8(name));
        ASSERT_TRUE(found.target) << name;
        for (const sky::reference::ReferenceBody& reference : sky::reference::kBodies) {
            // The reference list holds several bodies and moments in one table; only the row for
            // this moment and this body is compared.
            if (reference.moment != moment.name || reference.body != body)
                continue;
            // Right ascension wraps at 360 degrees. For 359.99 against 0.01 the plain difference
            // is 359.98, while the remainder is -0.02 and lies within the tolerance.
            EXPECT_NEAR(std::remainder(found.target->at.raDeg - reference.raDeg, 360.0), 0.0,
                        kBodyPositionToleranceDeg)
                << name;
            EXPECT_NEAR(found.target->at.decDeg, reference.decDeg, kBodyPositionToleranceDeg) << name;
        }
    }
}

// The Big Dipper: the chart is centred between its seven stars, each star
// is ringed and its seven lines drawn.
TEST(NameSearch, AnAsterismsChartRingsItsStarsAndDrawsItsLines)
{
    ChartSession session;
    RecordingCanvas canvas;
    const SearchOutcome dipper = session.find(QStringLiteral("北斗七星"));
    ASSERT_TRUE(dipper.target);
    // Between Dubhe (RA 165.9) and Alkaid (206.9), Megrez's declination about.
    EXPECT_GT(dipper.target->at.raDeg, 165.0);
    EXPECT_LT(dipper.target->at.raDeg, 207.0);
    EXPECT_NEAR(dipper.target->at.decDeg, 56.0, 2.0);
    // Counts red ovals first and red lines second. The pair starts at zero for both, as std::pair
    // initialises its members.
    const auto redRingsAndLines = [](const RecordingCanvas& drawn) {
        std::pair<int, int> count;
        for (const RecordingCanvas::Item& item : drawn.items()) {
            if (item.kind == RecordingCanvas::Kind::Oval && item.oval.outline == charts::Colour::Red)
                ++count.first;
            if (item.kind == RecordingCanvas::Kind::Line && item.colour == charts::Colour::Red)
                ++count.second;
        }
        return count;
    };
    // The same chart without the figure, for what the chart itself draws in red.
    RecordingCanvas plain;
    // A session of its own draws the same centre without the figure. Subtracting its counts leaves
    // just what the asterism adds, however much red the chart has by itself.
    ChartSession other;
    other.drawDetail(plain, dipper.target->at.raDeg, dipper.target->at.decDeg, {});
    session.drawDetailAroundFound(canvas, *dipper.target, {});
    const auto [rings, lines] = redRingsAndLines(canvas);
    const auto [plainRings, plainLines] = redRingsAndLines(plain);
    EXPECT_EQ(rings - plainRings, 7);
    // Seven lines between seven stars: an open chain would need only six, so the seventh closes
    // the bowl.
    EXPECT_EQ(lines - plainLines, 7);
    // `ringed` stands for a single ringed object; an asterism rings several stars and leaves it
    // empty.
    EXPECT_FALSE(session.shown().ringed.has_value());
    EXPECT_EQ(
        session.foundPanelText(*dipper.target),
        QStringLiteral("北斗七星\nドゥベー、メラク、フェクダ、メグレズ、アリオト、ミザール、アルカイド"));
}

// Alpheratz and Algenib lie east of 0h, Scheat and Markab west of it; the
// square is centred near RA 356 and none of its corners falls off the chart.
TEST(NameSearch, AnAsterismAcrossZeroHoursIsCentredOnIt)
{
    ChartSession session;
    RecordingCanvas canvas;
    const SearchOutcome square = session.find(QStringLiteral("秋の四辺形"));
    ASSERT_TRUE(square.target);
    // find() only looks things up; the chart on show changes when the target is drawn.
    ASSERT_EQ(session.shown().kind, ShownChart::Kind::Overview);
    // The corners stand near RA 2, 3, 346 and 346. Their plain mean would be about 174, on the far
    // side of the sky; with the first two counted as 362 and 363 it is about 354, as expected
    // here.
    EXPECT_NEAR(square.target->at.raDeg, 354.5, 1.5);
    EXPECT_NEAR(square.target->at.decDeg, 22.0, 1.5);
    session.drawDetailAroundFound(canvas, *square.target, {});
    const charts::DetailWindow& window = session.shown().detailWindow;
    int corners = 0;
    for (const RecordingCanvas::Item& item : canvas.items()) {
        // The corners' rings: red, 18 px across.
        if (item.kind != RecordingCanvas::Kind::Oval || item.oval.outline != charts::Colour::Red ||
            item.box.x2 - item.box.x1 != 18.0)
            continue;
        ++corners;
        // The whole ring has to lie within the chart's width, not just its centre. A corner left
        // on the wrong side of 0h would be plotted far outside.
        EXPECT_GT(item.box.x1, 0.0);
        EXPECT_LT(item.box.x2, window.seizaW);
    }
    // Guards the checks in the loop: with no ring recognised they would all pass without having
    // looked at anything.
    EXPECT_EQ(corners, 4);
}

TEST(NameSearch, AFoundStarsPanelNamesItAndSaysWhereItIs)
{
    const ChartSession session;
    const SearchOutcome sirius = session.find(QStringLiteral("天狼星"));
    ASSERT_TRUE(sirius.target);
    // A star's position is given in decimal degrees with two places, unlike the hours and minutes
    // in the panel of M42. The traditional name the search was made with has a line of its own.
    EXPECT_EQ(session.foundPanelText(*sirius.target),
              QStringLiteral("シリウス Sirius\nα CMa\n天狼星\n赤経 101.29°  赤緯 -16.72°"));
}

}  // namespace
}  // namespace lumivex::session
