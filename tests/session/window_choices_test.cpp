/*
 * Checks four decisions worked out from plain values, with no window open: which chart goes on
 * paper, which place a chosen name gives, how tonight's lines join a note, and where a found name
 * leads. For the paper, the home window of the shown chart picks the constellation row by its
 * nearest label point, while the detail window is handed on as the view to draw.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "session/export_choice.h"
#include "session/found_name_route.h"
#include "session/panel_note.h"
#include "session/place_choice.h"

namespace lumivex::session {
namespace {

// Label points that can be checked by hand; row 0 lies on the origin, where
// one of the charts below is centred, and must still never be chosen.
constexpr std::array<data::ConstellationRow, 4> kLabels{{
    {0, "", "", "", 0.0, 0},
    {1, "A", "Alpha", "", 10.0, 20},
    {2, "B", "Beta", "", 355.0, -5},
    {3, "C", "Gamma", "", 180.0, 60},
}};

// Gives home and detail windows different centres on purpose, so a choice made from the wrong one
// shows up. Home at (180, 60) is C's label point, but its detail window lies at (270, -60), where
// B is nearest with 85² + 55² = 10250 squared degrees.
ShownChart detailAround(double raDeg, double decDeg)
{
    ShownChart shown;
    shown.kind = ShownChart::Kind::Detail;
    shown.homeWindow.raPos = raDeg;
    shown.homeWindow.decPos = decDeg;
    // Moving away from home does not change the constellation the paper is titled by.
    shown.detailWindow.raPos = raDeg + 90.0;
    shown.detailWindow.decPos = -decDeg;
    return shown;
}

TEST(ChartToExport, OverviewShownExportsTheOverview)
{
    EXPECT_TRUE(chartToExport(ShownChart{}, kLabels).isOverview());
}

TEST(ChartToExport, DetailChartExportsTheNearestLabelPoint)
{
    struct Case {
        const char* name;
        double homeRaDeg;
        double homeDecDeg;
        int row;
    };
    const Case cases[] = {
        {"on A's label point", 10.0, 20.0, 1},
        {"on C's label point", 180.0, 60.0, 3},
        // 2° past 0h: 7° from B (355°) across the wrap, 8° and 25° from A.
        {"across the 0h wrap", 2.0, -5.0, 2},
        // Row 0 at the origin is nearest, but it is no constellation: B is 50 (squared degrees) away, A 500.
        {"row 0 never chosen", 0.0, 0.0, 2},
        {"nearer C than A", 120.0, 50.0, 3},
    };
    // Distance is the sum of squared RA and Dec differences, with RA taken the short way round.
    // From (120, 50), C is 60² + 10² = 3700 away and A 110² + 30² = 13000. At (2, -5) row 0 is
    // again the nearest, 29 against B's 49, so that case also depends on row 0 being skipped.
    for (const Case& c : cases)
        EXPECT_EQ(chartToExport(detailAround(c.homeRaDeg, c.homeDecDeg), kLabels).constellationRow, c.row)
            << c.name;
}

TEST(ChartToExport, DetailChartGoesOnPaperAsShown)
{
    ShownChart shown = detailAround(10.0, 20.0);
    shown.detailWindow.scale = 2.0;
    shown.detailWindow.projection = charts::DetailProjection::TrueShape;
    const charts::ChartChoice choice = chartToExport(shown, kLabels);
    ASSERT_TRUE(choice.shownWindow.has_value());
    // The centre expected here is the detail window's, 10 + 90 and -20, not the home window's (10,
    // 20) that chooses the constellation.
    EXPECT_DOUBLE_EQ(choice.shownWindow->raPos, 100.0);
    EXPECT_DOUBLE_EQ(choice.shownWindow->decPos, -20.0);
    EXPECT_DOUBLE_EQ(choice.shownWindow->scale, 2.0);
    EXPECT_EQ(choice.projection, charts::DetailProjection::TrueShape);
    // The overview has no detail window to carry over, so the optional stays empty.
    EXPECT_FALSE(chartToExport(ShownChart{}, kLabels).shownWindow.has_value());
}

constexpr double kPlaceToleranceDeg = 0.05;

// A capital is in Japan, on Japan's time, whatever zone the settings name.
TEST(ChosenPlace, CapitalMovesThePlaceAndTakesJapansZone)
{
    // The zone deliberately disagrees with the place, so a result that merely kept the settings'
    // zone would fail the last check.
    const sky::ObserverPlace settings{QStringLiteral("東京"), 35.69, 139.69, "Europe/London"};
    // Sapporo, Hokkaido's capital: 43.06° N 141.35° E.
    const sky::ObserverPlace sapporo = chosenPlace(QStringLiteral("札幌"), settings);
    EXPECT_EQ(sapporo.name, QStringLiteral("札幌"));
    EXPECT_NEAR(sapporo.latitudeDeg, 43.06, kPlaceToleranceDeg);
    EXPECT_NEAR(sapporo.longitudeEastDeg, 141.35, kPlaceToleranceDeg);
    EXPECT_EQ(sapporo.timeZoneId, QByteArray("Asia/Tokyo"));
}

TEST(ChosenPlace, OtherNamesGiveTheSettingsPlace)
{
    const sky::ObserverPlace settings{QString(), -33.87, 151.21, "Australia/Sydney"};
    // An empty name, a city that is not a Japanese capital, and a capital's name with one more
    // character: 札幌 is matched in the test above, 札幌市 is not, so the match must be on the whole
    // name.
    for (const QString& name : {QString(), QStringLiteral("シドニー"), QStringLiteral("札幌市")}) {
        const sky::ObserverPlace place = chosenPlace(name, settings);
        // The settings have an empty name here, so this also shows that the unmatched name is not
        // copied into the result.
        EXPECT_EQ(place.name, settings.name) << name.toStdString();
        EXPECT_EQ(place.latitudeDeg, settings.latitudeDeg) << name.toStdString();
        EXPECT_EQ(place.longitudeEastDeg, settings.longitudeEastDeg) << name.toStdString();
        EXPECT_EQ(place.timeZoneId, settings.timeZoneId) << name.toStdString();
    }
}

// The line break between the two parts appears just when both have text; a missing part leaves no
// blank line before or after the other. Breaks inside tonight's lines stay as they are.
TEST(NoteWithTonightLines, TonightsLinesFollowTheNote)
{
    struct Case {
        QString note;
        QString tonight;
        QString expected;
    };
    const QString asking = QStringLiteral("説明を問い合わせています…");
    const QString tonight = QStringLiteral("高度 35°\n出 17:05  南中 23:40  入 06:15");
    const Case cases[] = {
        {QString(), QString(), QString()},
        {asking, QString(), asking},
        {QString(), tonight, tonight},
        {asking, tonight,
         QStringLiteral("説明を問い合わせています…\n高度 35°\n出 17:05  南中 23:40  入 06:15")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(noteWithTonightLines(c.note, c.tonight), c.expected)
            << c.note.toStdString() << " + " << c.tonight.toStdString();
}

TEST(RouteOfFound, EachKindLeadsWhereItShould)
{
    struct Case {
        data::NameKind kind;
        bool tonightOn;
        // The expected pairs below read in this order: opens the constellation, then turns tonight
        // on.
        FoundNameRoute route;
    };
    const Case cases[] = {
        {data::NameKind::Constellation, false, {true, false}},
        {data::NameKind::Constellation, true, {true, false}},
        {data::NameKind::DeepSky, false, {false, false}},
        {data::NameKind::FeaturedDeepSky, false, {false, false}},
        {data::NameKind::Star, false, {false, false}},
        {data::NameKind::Asterism, false, {false, false}},
        // Only a body needs the sky, and only while it is off.
        {data::NameKind::Body, false, {false, true}},
        {data::NameKind::Body, true, {false, false}},
    };
    for (const Case& c : cases) {
        const FoundNameRoute route = routeOfFound(c.kind, c.tonightOn);
        EXPECT_EQ(route.opensConstellation, c.route.opensConstellation)
            << static_cast<int>(c.kind) << " tonight " << c.tonightOn;
        EXPECT_EQ(route.turnsTonightOn, c.route.turnsTonightOn)
            << static_cast<int>(c.kind) << " tonight " << c.tonightOn;
    }
}

}  // namespace
}  // namespace lumivex::session
