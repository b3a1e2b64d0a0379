/*
 * Checks what the tonight overlay adds to the charts, for an observer at 35 degrees north when the
 * sidereal time is 0h. The fixture draws the same overview twice, without and with the overlay, so
 * tests can compare the two recordings item by item or hold the second against positions worked
 * out by hand. The horizon, polygon test and polygon area are computed here independently of the
 * chart code. Separate tests cover the outline of the Moon's lit part and the bodies drawn in a
 * detail window that crosses 0h.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "charts/overview_chart.h"
#include "charts/tonight_overlay.h"
#include "data/sky_tables.h"
#include "support/recording_canvas.h"

namespace lumivex::charts {
namespace {

using testing::RecordingCanvas;
using Kind = RecordingCanvas::Kind;

constexpr double kLatitudeDeg = 35.0;
constexpr double kDegToRad = std::numbers::pi / 180.0;

// The horizon of latitude 35 N when the local sidereal time is 0h, from the
// altitude-azimuth to hour-angle-declination formulas of spherical
// astronomy (J. Meeus, Astronomical Algorithms, 2nd ed., eq. 13.5-13.6
// inverted) with altitude 0 and azimuth from north through east.
SkyDirection horizonPointAt(double azimuthDeg)
{
    // Azimuth 0 gives Dec 55 and hour angle -180, hence RA 180; azimuth 90 gives Dec 0 and RA 90.
    // These are the north and east points set by hand in overlayAtLatitude35.
    const double phi = kLatitudeDeg * kDegToRad;
    const double a = azimuthDeg * kDegToRad;
    const double dec = std::asin(std::cos(phi) * std::cos(a));
    const double hourAngle = std::atan2(-std::sin(a), -std::cos(a) * std::sin(phi));
    // At sidereal time 0h the right ascension is minus the hour angle. Adding 720 keeps the
    // argument of fmod positive, so the result falls in 0 to 360 instead of going negative.
    double raDeg = std::fmod(-hourAngle / kDegToRad + 720.0, 360.0);
    return SkyDirection{raDeg, dec / kDegToRad};
}

TonightOverlay overlayAtLatitude35()
{
    TonightOverlay overlay;
    // Both 0 and 360 are included, which closes the curve: 73 points, where point i has azimuth
    // 5i.
    for (int az = 0; az <= 360; az += 5)
        overlay.horizon.push_back(horizonPointAt(az));
    // With sidereal time 0h the meridian runs along RA 0h and, beyond the pole, RA 12h. The
    // zenith's declination equals the latitude, the north point lies at Dec 55 on the 12h side and
    // the south point at Dec -55 on the 0h side.
    overlay.zenith = {0.0, kLatitudeDeg};
    overlay.north = {180.0, 90.0 - kLatitudeDeg};
    overlay.south = {0.0, kLatitudeDeg - 90.0};
    overlay.east = {90.0, 0.0};
    overlay.west = {270.0, 0.0};
    // From north to south over the pole and the zenith. At Dec 90 the RA makes no difference to
    // the position.
    overlay.meridian = {overlay.north, {180.0, 90.0}, overlay.zenith, overlay.south};
    overlay.sun = {270.0, -23.4};
    // The order matters: a press on a marker reports the body's index in this list. The Moon is
    // only partly lit, and its lit part is recorded as a polygon of its own.
    overlay.bodies = {
        OverlayBody{BodyKind::Sun, "太陽", "☉", {270.0, -23.4}, 1.0},
        OverlayBody{BodyKind::Moon, "月", "☽", {330.0, -10.0}, 0.4},
        OverlayBody{BodyKind::Planet, "木星", "♃", {105.0, 22.0}, 1.0},
    };
    return overlay;
}

// Even-odd rule, as the canvases fill a polygon.
bool insideEvenOdd(const std::vector<CanvasPoint>& points, double x, double y)
{
    bool inside = false;
    // Starting j at the last point adds the closing edge from the last point to the first.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const CanvasPoint& a = points[i];
        const CanvasPoint& b = points[j];
        // Comparing with > on both ends counts a vertex shared by two edges only once. It also
        // rejects horizontal edges before the division by b.y - a.y, which would be zero for them.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

double shoelaceArea(const std::vector<CanvasPoint>& points)
{
    double twice = 0.0;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
        twice += points[j].x * points[i].y - points[i].x * points[j].y;
    // The sum's sign depends on the direction in which the outline runs; the absolute value makes
    // either direction give the same area.
    return std::abs(twice) / 2.0;
}

class TonightOverview : public ::testing::Test {
protected:
    void SetUp() override
    {
        inputs.constellationNameTbl = data::constellationNameTable();
        inputs.constellationLineTbl = data::constellationLineTable();
        inputs.MessierTbl = data::messierTable();
        // Set before the overlay is drawn. A press on a body's marker then leaves its index in
        // pressedBodies.
        overlay.onBodyPress = [this](std::size_t i) { pressedBodies.push_back(i); };
        // Both calls take the same inputs and projection, so a difference between the two
        // recordings comes from the overlay.
        drawOverviewChart(plain, disp_npole, inputs, OverviewHitBoxes{names, messier}, {});
        drawOverviewChart(tonight, disp_npole, inputs, OverviewHitBoxes{names, messier}, {}, &overlay);
    }

    const RecordingCanvas::Item* textAt(const RecordingCanvas& canvas, std::string_view text) const
    {
        return canvas.findText(text);
    }

    ChartInputs inputs;
    TonightOverlay overlay = overlayAtLatitude35();
    RecordingCanvas plain;
    RecordingCanvas tonight;
    // One slot per constellation row, 89 charts and the empty row 0.
    HitBoxTable names = HitBoxTable(90);
    HitBoxTable messier = HitBoxTable(111);
    std::vector<std::size_t> pressedBodies;
};

struct CompassCase {
    const char* name;
    const char* label;
    double x;
    double y;
};

// (34/15) px per degree from the pole at (360, 360); 0h straight down, 6h left.
TEST_F(TonightOverview, CompassPointsWhereTheHandProjectionPutsThem)
{
    // In numbers: north is 35 degrees from the pole, 79.33 px up, at y = 280.67; south is 145
    // degrees away, 328.67 px down, at y = 688.67. East and west lie 204 px to either side, at x =
    // 156 and x = 564.
    const CompassCase cases[] = {
        {"north at Dec 90-phi, 12h up", "北", 360.0, 360.0 - 34.0 / 15.0 * kLatitudeDeg},
        {"south at Dec phi-90, 0h down", "南", 360.0, 360.0 + 34.0 / 15.0 * (180.0 - kLatitudeDeg)},
        {"east on the equator at 6h", "東", 360.0 - 34.0 / 15.0 * 90.0, 360.0},
        {"west on the equator at 18h", "西", 360.0 + 34.0 / 15.0 * 90.0, 360.0},
    };
    for (const CompassCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RecordingCanvas::Item* label = tonight.findText(c.label);
        ASSERT_NE(label, nullptr);
        EXPECT_NEAR(label->box.x1, c.x, 1e-6);
        EXPECT_NEAR(label->box.y1, c.y, 1e-6);
    }
    ASSERT_NE(tonight.findText("天頂"), nullptr);
}

TEST_F(TonightOverview, HorizonCurvePassesThroughItsNorthAndSouthPoints)
{
    // The horizon is recognised by its colour alone, so any other red line on the chart would
    // upset the count below.
    std::vector<const RecordingCanvas::Item*> horizon;
    for (const RecordingCanvas::Item& item : tonight.items())
        if (item.kind == Kind::Line && item.colour == Colour::Red)
            horizon.push_back(&item);
    // 73 points are joined by 72 segments. A line's x1 and y1 hold its starting point, so segment
    // i begins at horizon point i.
    ASSERT_EQ(horizon.size(), overlay.horizon.size() - 1);
    // Azimuth 0 starts the curve, azimuth 180 is the 37th point.
    EXPECT_NEAR(horizon.front()->box.x1, 360.0, 1e-6);
    EXPECT_NEAR(horizon.front()->box.y1, 360.0 - 34.0 / 15.0 * kLatitudeDeg, 1e-6);
    EXPECT_NEAR(horizon[36]->box.x1, 360.0, 1e-6);
    EXPECT_NEAR(horizon[36]->box.y1, 360.0 + 34.0 / 15.0 * (180.0 - kLatitudeDeg), 1e-6);
}

TEST_F(TonightOverview, ShadeCoversOnlyTheSkyBelowTheHorizon)
{
    const auto polygons = tonight.itemsOfKind(Kind::Polygon);
    // The shade, and the Moon's lit part.
    ASSERT_EQ(polygons.size(), 2u);
    // Items come in drawing order, so the first polygon is the shade and the Moon's follows it.
    const RecordingCanvas::Item& shade = *polygons.front();
    EXPECT_EQ(shade.shade.fill, Colour::Black);
    // Strictly between clear and solid: the shade must be visible, yet let the stars beneath it
    // show through.
    EXPECT_GT(shade.shade.alpha, 0);
    EXPECT_LT(shade.shade.alpha, 255);

    // Several points lie close to the horizon to pin down its edge. On the 6h line it crosses at
    // Dec 0, so Dec -5 is shaded and Dec +5 is not; on the 0h line it crosses at Dec -55, so Dec
    // -58 is just inside the shade.
    struct {
        const char* name;
        double x;
        double y;
        bool shaded;
    } cases[] = {
        // A pixel off the 0h-12h line, where the two rings are joined.
        {"the pole is always up at 35 N", 361.0, 360.0, false},
        {"the zenith", 361.0, 360.0 + 34.0 / 15.0 * (90.0 - kLatitudeDeg), false},
        {"Dec -58 at 0h, under the south point", 361.0, 360.0 + 34.0 / 15.0 * 148.0, true},
        {"Dec -30 at 12h, below the north point", 361.0, 360.0 - 34.0 / 15.0 * 120.0, true},
        {"Dec -5 at 6h, below the east point", 360.0 - 34.0 / 15.0 * 95.0, 360.0, true},
        {"Dec +5 at 6h, above the east point", 360.0 - 34.0 / 15.0 * 85.0, 360.0, false},
        {"outside the disc", 5.0, 5.0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(insideEvenOdd(shade.points, c.x, c.y), c.shaded);
    }
}

TEST_F(TonightOverview, ShadeLiesOverTheStarsButUnderTheNames)
{
    const auto& items = tonight.items();
    std::size_t shadeAt = 0;
    while (shadeAt < items.size() && items[shadeAt].kind != Kind::Polygon)
        ++shadeAt;
    ASSERT_LT(shadeAt, items.size());
    // The plain chart's item at the same place is the first constellation name.
    ASSERT_LT(shadeAt, plain.items().size());
    // If the plain chart has a name at the index where the shade stands, the shade was slipped in
    // just before the names. The name it pushed back must then come directly after it.
    EXPECT_EQ(plain.items()[shadeAt].kind, Kind::Text);
    EXPECT_EQ(plain.items()[shadeAt].text, items[shadeAt + 1].text);
}

TEST_F(TonightOverview, EverythingElseIsExactlyThePlainChart)
{
    const auto& on = tonight.items();
    const auto& off = plain.items();
    // Beyond the plain chart's items there must be the shade and at least one more overlay item.
    ASSERT_GT(on.size(), off.size() + 1);
    std::size_t shadeAt = 0;
    while (on[shadeAt].kind != Kind::Polygon)
        ++shadeAt;
    for (std::size_t i = 0; i < off.size(); ++i) {
        const RecordingCanvas::Item& a = off[i];
        // Items before the shade keep their index and later ones move back by one: with the shade
        // at 500, plain item 499 matches 499 and plain item 500 matches 501. The rest of the
        // overlay must therefore come after the plain chart's last item.
        const RecordingCanvas::Item& b = on[i < shadeAt ? i : i + 1];
        SCOPED_TRACE(i);
        ASSERT_EQ(a.kind, b.kind);
        // Compared exactly, without a tolerance, because both drawings make the same calculations.
        EXPECT_EQ(a.box.x1, b.box.x1);
        EXPECT_EQ(a.box.y1, b.box.y1);
        EXPECT_EQ(a.box.x2, b.box.x2);
        EXPECT_EQ(a.box.y2, b.box.y2);
        EXPECT_EQ(a.text, b.text);
        EXPECT_EQ(a.colour, b.colour);
    }
    // Confirms that the first polygon on the tonight canvas can only come from the overlay.
    EXPECT_EQ(plain.itemsOfKind(Kind::Polygon).size(), 0u);
}

TEST_F(TonightOverview, EachBodyHasItsNameAndAMarkerThatAnswers)
{
    // A label is the body's symbol followed directly by its name; index is the body's place in
    // overlay.bodies.
    const struct {
        const char* label;
        std::size_t index;
    } cases[] = {{"☉太陽", 0}, {"☽月", 1}, {"♃木星", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const RecordingCanvas::Item* label = tonight.findText(c.label);
        ASSERT_NE(label, nullptr);
        const CanvasPoint at = projectOverview(overlay.bodies[c.index].direction.raDeg,
                                               overlay.bodies[c.index].direction.decDeg);
        // Emptied for each case, so the size check below counts this press alone.
        pressedBodies.clear();
        // The marker hangs below-right of the symbol (radius 3.5 to 6 px).
        ASSERT_TRUE(tonight.press(at.x + 9.0, at.y + 9.0));
        ASSERT_EQ(pressedBodies.size(), 1u);
        EXPECT_EQ(pressedBodies.front(), c.index);
    }
}

struct MoonCase {
    const char* name;
    double litFraction;
};

class MoonLitPart : public ::testing::TestWithParam<MoonCase> {};

// The lit part of a disc seen at illuminated fraction k covers k of the
// disc's area: a half disc plus or minus a half ellipse of semi-axes r and
// r|1-2k| (area pi r^2 |1-2k| / 2).
TEST_P(MoonLitPart, CoversItsLitFractionOfTheDiscAndFacesTheSun)
{
    const double r = 50.0;
    const CanvasPoint centre{100.0, 100.0};
    // The last argument is a direction from the Moon, not a point on the canvas. Since y grows
    // downwards, (0, -3) points straight up.
    const std::vector<CanvasPoint> outline = moonLitOutline(centre, r, GetParam().litFraction, {0.0, -3.0});
    const double discArea = std::numbers::pi * r * r;
    // For the crescent, k = 0.1 and |1 - 2k| = 0.8, so the half ellipse takes 0.4 of the disc away
    // from the half disc's 0.5 and leaves 0.1.
    EXPECT_NEAR(shoelaceArea(outline) / discArea, GetParam().litFraction, 0.01);
    // The lit part is 2rk px deep at the top, 10 px for the crescent, so a probe 2 px inside the
    // limb lands in it. A much thinner crescent could miss the probe.
    if (GetParam().litFraction > 0.05) {
        // The Sun is straight up the canvas: the brightest limb point is the top.
        EXPECT_TRUE(insideEvenOdd(outline, centre.x, centre.y - r + 2.0));
        // The probe 2 px above the bottom limb is lit only when the disc is practically full; at
        // 0.8 the dark part there is still 20 px deep.
        EXPECT_EQ(insideEvenOdd(outline, centre.x, centre.y + r - 2.0), GetParam().litFraction > 0.95);
    }
}

INSTANTIATE_TEST_SUITE_P(Phases, MoonLitPart,
                         ::testing::Values(MoonCase{"crescent", 0.1}, MoonCase{"quarter", 0.5},
                                           MoonCase{"gibbous", 0.8}, MoonCase{"full", 1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TonightDetail, BodiesInsideTheWindowOnlyAndAcrossZeroHours)
{
    TonightOverlay overlay = overlayAtLatitude35();
    overlay.bodies = {
        OverlayBody{BodyKind::Planet, "火星", "♂", {10.0, 5.0}, 1.0},
        OverlayBody{BodyKind::Planet, "土星", "♄", {355.0, -2.0}, 1.0},
        OverlayBody{BodyKind::Planet, "金星", "♀", {100.0, 0.0}, 1.0},
    };
    // The window spans 0h, so Saturn at RA 355 has to be taken as -5 to fall inside it, while
    // Venus at RA 100 stays outside.
    const DetailWindow window = detailWindowAround(5.0, 0.0);  // RA -25..35
    RecordingCanvas canvas;
    drawTonightBodiesInDetail(canvas, window, overlay);

    const RecordingCanvas::Item* mars = canvas.findText("♂火星");
    const RecordingCanvas::Item* saturn = canvas.findText("♄土星");
    ASSERT_NE(mars, nullptr);
    ASSERT_NE(saturn, nullptr);
    EXPECT_EQ(canvas.findText("♀金星"), nullptr);
    // 900 px for 60 degrees of RA growing to the left from 35 at x = 0; 720 px
    // for 40 degrees of Dec, Dec 0 at y = 360.
    EXPECT_NEAR(mars->box.y1, 360.0 - 5.0 * 18.0, 1e-9);
    // 15 px per degree puts Mars at 25 * 15 = 375, and its name starts 6.5 px to the right, at
    // 381.5.
    EXPECT_NEAR(mars->box.x1, (35.0 - 10.0) * 15.0 + 3.5 + 3.0, 1e-9);
    // Saturn counts as RA -5, so it stands at 40 * 15 = 600 and its name at 606.5. Using 355
    // unchanged would put it at -4800, far off the canvas.
    EXPECT_NEAR(saturn->box.x1, (35.0 + 5.0) * 15.0 + 3.5 + 3.0, 1e-9);
}

}  // namespace
}  // namespace lumivex::charts
