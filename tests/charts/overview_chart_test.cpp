/*
 * Checks the north-polar overview chart from its projection up to the finished drawing.
 * Hand-worked points pin the projection first, and the grid and star tests then reuse it to say
 * where items belong. The layer tests draw the full chart from the program's own tables onto a
 * recording canvas, which keeps items in drawing order, and read back the items, the hit boxes and
 * the presses. The closing tests pin the hit-box rules on small made-up boxes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "charts/overview_chart.h"
#include "charts/overview_projection.h"
#include "data/sky_tables.h"
#include "support/deep_sky_rows.h"
#include "support/recording_canvas.h"

namespace lumivex::charts {
namespace {

using testing::RecordingCanvas;
using Kind = RecordingCanvas::Kind;

// The hand-worked coordinates are written to two decimals, so they can be off by 0.005 px from
// rounding alone.
constexpr double kPixelTolerance = 0.01;

struct ProjectionCase {
    const char* name;
    double raDeg;
    double decDeg;
    double x;
    double y;
};

// The scale is 340 * 0.6 / 90 = 34/15 px per degree from the pole, with x = 360 - r sin(RA) and y
// = 360 + r cos(RA). For Orion's point r = 87 * 34/15 = 197.2, which gives x = 360 - 194.20 =
// 165.80 and y = 360 + 34.24 = 394.24.
TEST(OverviewProjection, PointsThatCanBeCheckedByHand)
{
    const ProjectionCase cases[] = {
        {"pole, any RA", 123.0, 90.0, 360.0, 360.0},
        {"0h on the equator lies below the pole", 0.0, 0.0, 360.0, 564.0},
        {"6h on the equator lies to its left", 90.0, 0.0, 156.0, 360.0},
        {"12h at +45 lies above it", 180.0, 45.0, 360.0, 258.0},
        {"18h at -60 lies on the right edge", 270.0, -60.0, 700.0, 360.0},
        {"Orion's label point", 80.0, 3.0, 165.80, 394.24},
        {"Crux's label point on the edge", 185.0, -60.0, 389.63, 21.29},
        {"Ursa Minor's label point", 250.0, 75.0, 391.95, 348.37},
        {"M42", 83.8, -5.9, 143.90, 383.48},
        {"Pavo's far endpoint", 302.18167, -66.18194, 659.62, 548.55},
    };
    for (const ProjectionCase& c : cases) {
        const CanvasPoint p = projectOverview(c.raDeg, c.decDeg);
        EXPECT_NEAR(p.x, c.x, kPixelTolerance) << c.name;
        EXPECT_NEAR(p.y, c.y, kPixelTolerance) << c.name;
    }
}

TEST(OverviewProjection, DistanceFromThePoleGrowsByThirtyFourFifteenthsPerDegree)
{
    // The distance must not depend on RA, so one arbitrary RA serves for every declination. Both
    // sides are computed here, not rounded by hand, hence the much tighter tolerance.
    for (double dec : {90.0, 60.0, 30.0, 0.0, -30.0, -60.0}) {
        const CanvasPoint p = projectOverview(47.0, dec);
        EXPECT_NEAR(std::hypot(p.x - 360.0, p.y - 360.0), 34.0 / 15.0 * (90.0 - dec), 1e-9) << dec;
    }
}

// A small viewport where one degree of Dec is one pixel: pole at (100, 100),
// scale radius 150 px, so 150 * 0.6 / 90 = 1 px per degree.
TEST(OverviewProjection, SmallViewportMapsDegreesToWholePixels)
{
    const OverviewViewport viewport{100.0, 100.0, 150.0};
    // The case at y = -50 lies above the canvas: the projection does not clip, so leaving out
    // points past the edge is up to the code that draws.
    const ProjectionCase cases[] = {
        {"pole", 10.0, 90.0, 100.0, 100.0},
        {"0h at Dec 0 lies 90 px below", 0.0, 0.0, 100.0, 190.0},
        {"6h at Dec 30 lies 60 px left", 90.0, 30.0, 40.0, 100.0},
        {"12h at Dec -60 lies 150 px above", 180.0, -60.0, 100.0, -50.0},
        {"18h at Dec 80 lies 10 px right", 270.0, 80.0, 110.0, 100.0},
    };
    for (const ProjectionCase& c : cases) {
        const CanvasPoint p = projectOverview(viewport, c.raDeg, c.decDeg);
        EXPECT_NEAR(p.x, c.x, kPixelTolerance) << c.name;
        EXPECT_NEAR(p.y, c.y, kPixelTolerance) << c.name;
    }
}

TEST(OverviewProjection, WindowCanvasViewportFollowsFromItsSize)
{
    const OverviewViewport viewport = overviewViewportOf(kOverviewCanvas);
    EXPECT_EQ(viewport.poleX, 360.0);
    EXPECT_EQ(viewport.poleY, 360.0);
    EXPECT_EQ(viewport.scaleRadiusPx, 340.0);
}

// Later index arithmetic relies on the drawing order: the disc is item 0, then each ring is
// followed by its upper and lower label in items 1 to 42, and the 24 hour labels and 2 cross lines
// come after them.
TEST(OverviewGrid, DiscRingsLabelsHourLabelsAndCrossLinesInDrawingOrder)
{
    RecordingCanvas canvas;
    drawOverviewGrid(canvas, disp_npole);
    const auto& items = canvas.items();
    ASSERT_EQ(items.size(), 1u + 14 * 3 + 24 + 2);

    EXPECT_EQ(items[0].kind, Kind::Oval);
    EXPECT_EQ(items[0].box.x1, 20.0);
    EXPECT_EQ(items[0].box.x2, 700.0);
    EXPECT_EQ(items[0].oval.fill, Colour::White);
    EXPECT_EQ(items[0].oval.outline, Colour::Black);

    // One 10 degree step in pixels. The disc's 340 px span the 150 degrees from -60 to the pole,
    // so 15 steps fit and 14 rings lie strictly inside. Ring 6 is the equator, with its left side
    // at 20 + 6 * 22.67 = 156.
    const double s = 340.0 / 15.0;
    for (int i = 1; i <= 14; ++i) {
        const auto& ring = items[static_cast<std::size_t>(1 + (i - 1) * 3)];
        const auto& upper = items[static_cast<std::size_t>(2 + (i - 1) * 3)];
        const auto& lower = items[static_cast<std::size_t>(3 + (i - 1) * 3)];
        EXPECT_EQ(ring.oval.outline, Colour::Gray);
        EXPECT_DOUBLE_EQ(ring.box.x1, 20 + i * s);
        EXPECT_DOUBLE_EQ(ring.box.y2, 700 - i * s);
        // The ring is where the projection puts its declination.
        EXPECT_NEAR(projectOverview(180.0, -60 + 10 * i).y, 20 + i * s, 1e-9);
        const std::string label = std::to_string(-60 + 10 * i) + "°";
        EXPECT_EQ(upper.text, label);
        EXPECT_EQ(lower.text, label);
        EXPECT_EQ(upper.box.x1, 350.0);
        EXPECT_EQ(lower.box.x1, 375.0);
        EXPECT_EQ(upper.pointSize, 8);
        EXPECT_EQ(upper.colour, Colour::Gray);
    }
    EXPECT_EQ(items[2].text, "-50°");
    EXPECT_EQ(items[41].text, "80°");

    const auto* zeroHour = canvas.findText("0h");
    const auto* sixHour = canvas.findText("6h");
    const auto* twelveHour = canvas.findText("12h");
    const auto* eighteenHour = canvas.findText("18h");
    // Guards the dereferences below. The hour labels stand 350 px from the pole, 10 px outside the
    // disc, so 0h falls at y = 360 + 350 = 710.
    ASSERT_TRUE(zeroHour && sixHour && twelveHour && eighteenHour);
    EXPECT_NEAR(zeroHour->box.x1, 360, 1e-9);
    EXPECT_NEAR(zeroHour->box.y1, 710, 1e-9);
    EXPECT_NEAR(sixHour->box.x1, 10, 1e-9);
    EXPECT_NEAR(twelveHour->box.y1, 10, 1e-9);
    EXPECT_NEAR(eighteenHour->box.x1, 710, 1e-9);

    const auto lines = canvas.itemsOfKind(Kind::Line);
    ASSERT_EQ(lines.size(), 2u);
    // The first cross line runs from right to left and the second from bottom to top, both
    // spanning the whole disc.
    EXPECT_NEAR(lines[0]->box.x1, 700, 1e-9);
    EXPECT_NEAR(lines[0]->box.x2, 20, 1e-9);
    EXPECT_NEAR(lines[1]->box.y1, 700, 1e-9);
    EXPECT_NEAR(lines[1]->box.y2, 20, 1e-9);
}

TEST(OverviewGrid, OtherHemisphereCodesGetNoHourLabels)
{
    RecordingCanvas canvas;
    drawOverviewGrid(canvas, 1);
    EXPECT_EQ(canvas.findText("0h"), nullptr);
    // Only the 24 hour labels go; the disc, the rings with their labels and the cross lines stay,
    // 45 items in all.
    EXPECT_EQ(canvas.items().size(), 1u + 14 * 3 + 2);
}

TEST(OverviewStars, MagnitudeAndDeclinationLimitsAndDotBoxes)
{
    // Each row gives magnitude, RA and Dec. Rejected stars leave no item behind, so the four
    // recorded dots are rows 0, 2, 3 and 5 of this array.
    const data::CatalogueStar stars[] = {
        {5.3, 10.0, 20.0},      // faintest drawn, 1 px
        {5.31, 10.0, 20.0},     // too faint
        {-1.46, 101.0, -16.7},  // class -1, 10 px
        {2.0, 0.0, -60.0},      // on the edge
        {2.0, 0.0, -60.01},     // past it
        {2.0, 33.0, 90.0},      // the pole
    };
    RecordingCanvas canvas;
    drawOverviewStars(canvas, stars);
    const auto& items = canvas.items();
    ASSERT_EQ(items.size(), 4u);

    const CanvasPoint faint = projectOverview(10.0, 20.0);
    // The box starts 3 px left of the projected point whatever the dot's size; the diameter only
    // moves the far side. Here a 1 px dot spans x - 3 to x - 2.
    EXPECT_DOUBLE_EQ(items[0].box.x1, faint.x - 3);
    EXPECT_DOUBLE_EQ(items[0].box.x2, faint.x - 3 + 1);
    EXPECT_EQ(items[0].oval.fill, Colour::Black);
    EXPECT_EQ(items[0].oval.outline, Colour::None);

    EXPECT_DOUBLE_EQ(items[1].box.x2 - items[1].box.x1, 10.0);

    const CanvasPoint edge = projectOverview(0.0, -60.0);
    EXPECT_NEAR(std::hypot(edge.x - 360, edge.y - 360), 340.0, 1e-9);
    EXPECT_DOUBLE_EQ(items[2].box.y1, edge.y - 3);

    EXPECT_DOUBLE_EQ(items[3].box.x1, 357.0);
    EXPECT_DOUBLE_EQ(items[3].box.y1, 357.0);
}

// Draws the complete chart afresh for each test. Drawing fills the two hit-box tables in place,
// and the handlers merely store each press, so a test can resolve it to a row afterwards.
class OverviewLayers : public ::testing::Test {
protected:
    void SetUp() override
    {
        inputs.constellationNameTbl = data::constellationNameTable();
        inputs.constellationLineTbl = data::constellationLineTable();
        inputs.MessierTbl = data::messierTable();
        inputs.NGCTbl = data::ngcTable();
        inputs.starNameTbl = data::starNameTable();
        drawOverviewChart(
            canvas, disp_npole, inputs, OverviewHitBoxes{constellationNameNo, MessierNo},
            OverviewHandlers{[this](const CanvasPress& p) { constellationPresses.push_back(p); },
                             [this](const CanvasPress& p) { messierPresses.push_back(p); }});
    }

    // Returns 0 when nothing matches. Row 0 is not a real entry and its hit box stays empty, so a
    // failed lookup shows up as a failed assertion in the callers.
    static std::size_t rowOf(std::span<const data::ConstellationRow> table, std::string_view abbreviation,
                             std::string_view japanese)
    {
        for (std::size_t i = 1; i < table.size(); ++i)
            if (table[i].abbreviation == abbreviation && table[i].japaneseName == japanese)
                return i;
        return 0;
    }

    ChartInputs inputs;
    RecordingCanvas canvas;
    // Slots are indexed by table row with slot 0 unused, so the size is one more than the last
    // row: 76 constellations with a marker and 13 without fill slots 1 to 89.
    HitBoxTable constellationNameNo = HitBoxTable(90);
    HitBoxTable MessierNo = HitBoxTable(111);
    std::vector<CanvasPress> constellationPresses;
    std::vector<CanvasPress> messierPresses;
};

TEST_F(OverviewLayers, SeventySixConstellationsGetANameAndAMarker)
{
    int markers = 0;
    for (std::size_t i = 1; i < inputs.constellationNameTbl.size(); ++i) {
        // The declination of the label point alone decides, and exactly -60 still counts as drawn.
        const bool drawn = inputs.constellationNameTbl[i].labelDecDeg >= -60;
        EXPECT_EQ(constellationNameNo[i].has_value(), drawn) << i;
        markers += drawn;
    }
    EXPECT_EQ(markers, 76);
    EXPECT_FALSE(constellationNameNo[0].has_value());
    for (int southern : {3, 13, 18, 19, 43, 53, 56, 58, 61, 70, 81, 83, 88})
        EXPECT_FALSE(constellationNameNo[static_cast<std::size_t>(southern)].has_value()) << southern;
}

TEST_F(OverviewLayers, OrionsNameIsCentredOnItsPointAndItsMarkerHangsFromIt)
{
    const auto* name = canvas.findText("オリオン");
    ASSERT_NE(name, nullptr);
    EXPECT_NEAR(name->box.x1, 165.80, kPixelTolerance);
    EXPECT_NEAR(name->box.y1, 394.24, kPixelTolerance);
    EXPECT_EQ(name->anchor, TextAnchor::Center);
    EXPECT_EQ(name->colour, Colour::Black);
    EXPECT_EQ(name->pointSize, 8);

    const std::size_t orion = rowOf(inputs.constellationNameTbl, "Ori", "オリオン");
    ASSERT_TRUE(constellationNameNo[orion].has_value());
    // The marker's top left corner is the label point itself. Its 7 px circle reaches from
    // (165.80, 394.24) to (172.80, 401.24), and the hit box widens that to whole pixels.
    EXPECT_EQ(*constellationNameNo[orion], (PixelBox{165, 394, 173, 402}));
}

TEST_F(OverviewLayers, BothHalvesOfSerpensHaveTheirOwnSlots)
{
    ASSERT_NE(canvas.findText("へび（頭）"), nullptr);
    ASSERT_NE(canvas.findText("へび（尾）"), nullptr);
    EXPECT_TRUE(constellationNameNo[74].has_value());
    EXPECT_TRUE(constellationNameNo[75].has_value());
    EXPECT_NE(*constellationNameNo[74], *constellationNameNo[75]);
}

TEST_F(OverviewLayers, LinesAreDrawnWhenTheirSecondEndpointIsNorthOfTheEdge)
{
    std::size_t expected = 0;
    for (std::size_t i = 1; i < inputs.constellationLineTbl.size(); ++i)
        expected += inputs.constellationLineTbl[i].dec2Deg >= -60.0;
    // The 2 are the grid's cross lines, which share the canvas with the constellation lines.
    EXPECT_EQ(canvas.itemsOfKind(Kind::Line).size(), 2 + expected);

    // Crux row 191 starts north of -60 but ends south of it: not drawn.
    const data::ConstellationLine& crux = inputs.constellationLineTbl[191];
    const CanvasPoint from = projectOverview(crux.ra1Deg, crux.dec1Deg);
    // Looks for a line starting at the Crux row's first endpoint. This works only as long as no
    // drawn row starts at that same point.
    for (const auto* line : canvas.itemsOfKind(Kind::Line))
        EXPECT_FALSE(std::abs(line->box.x1 - from.x) < 1e-9 && std::abs(line->box.y1 - from.y) < 1e-9);
}

TEST_F(OverviewLayers, TwentySevenFeaturedMessierObjectsAboveEverythingElse)
{
    // The featured objects occupy the first 27 rows, so their slots are filled without gaps and
    // the rest stay empty.
    for (std::size_t i = 1; i < MessierNo.size(); ++i)
        EXPECT_EQ(MessierNo[i].has_value(), i <= 27) << i;

    const auto& items = canvas.items();
    ASSERT_GE(items.size(), 54u);
    const auto& lastMarker = items.back();
    EXPECT_EQ(lastMarker.kind, Kind::Marker);
    EXPECT_EQ(lastMarker.colour, Colour::Green);
    // Each object's name is drawn just before its marker, so the last two items belong to the last
    // featured row, M110.
    EXPECT_EQ(items[items.size() - 2].text, "M110");
    EXPECT_EQ(items[items.size() - 2].colour, Colour::Blue);

    const auto* m42 = canvas.findText("M42");
    ASSERT_NE(m42, nullptr);
    EXPECT_NEAR(m42->box.x1, 143.90, kPixelTolerance);
    EXPECT_NEAR(m42->box.y1, 383.48, kPixelTolerance);
}

struct OverlapCase {
    const char* first;
    const char* second;
};

TEST_F(OverviewLayers, WhereTwoMessierBoxesOverlapTheEarlierRowWins)
{
    const OverlapCase cases[] = {{"M8", "M20"}, {"M31", "M110"}, {"M81", "M82"}};
    for (const OverlapCase& c : cases) {
        const std::size_t first = testing::deepSkyRowOf(inputs.MessierTbl, c.first);
        const std::size_t second = testing::deepSkyRowOf(inputs.MessierTbl, c.second);
        ASSERT_GT(first, 0u) << c.first;
        ASSERT_LT(first, second);
        const PixelBox a = *MessierNo[first];
        const PixelBox b = *MessierNo[second];
        // The larger of the two left edges and the larger of the two top edges meet at the corner
        // of the overlap. Boxes starting at (10, 10) and (15, 15) would give (15, 15). The
        // assertion below fails if the boxes have drifted apart.
        const int x = std::max(a.x1, b.x1);
        const int y = std::max(a.y1, b.y1);
        ASSERT_TRUE(a.contains(x, y) && b.contains(x, y)) << c.first;
        EXPECT_EQ(resolveHit(MessierNo, x, y), static_cast<int>(first)) << c.first;
    }
}

TEST_F(OverviewLayers, AMarkerPressReachesItsHandlerAndResolvesToItsRow)
{
    const std::size_t orion = rowOf(inputs.constellationNameTbl, "Ori", "オリオン");
    // The point lies well inside Orion's box, 165 to 173 by 394 to 402. The handler learns only
    // the position, and resolveHit turns that into a row.
    ASSERT_TRUE(canvas.press(169.0, 398.0));
    ASSERT_EQ(constellationPresses.size(), 1u);
    EXPECT_EQ(resolveHit(constellationNameNo, static_cast<int>(constellationPresses[0].x),
                         static_cast<int>(constellationPresses[0].y)),
              static_cast<int>(orion));
}

TEST_F(OverviewLayers, RedrawingGivesTheSameItemsAndHitBoxes)
{
    const auto firstItems = canvas.items().size();
    const HitBoxTable firstConstellations = constellationNameNo;
    const HitBoxTable firstMessiers = MessierNo;
    // Draws again on the same canvas and into the same tables, this time without handlers. An
    // unchanged item count shows that the earlier drawing is not left underneath.
    drawOverviewChart(canvas, disp_npole, inputs, OverviewHitBoxes{constellationNameNo, MessierNo}, {});
    EXPECT_EQ(canvas.items().size(), firstItems);
    EXPECT_EQ(constellationNameNo, firstConstellations);
    EXPECT_EQ(MessierNo, firstMessiers);
}

TEST(HitBoxRule, BoundsIncludedEmptySlotsSkippedFirstWins)
{
    HitBoxTable table(5);
    table[0] = PixelBox{0, 0, 100, 100};  // slot 0 is never read
    table[2] = PixelBox{10, 10, 20, 20};
    table[3] = PixelBox{15, 15, 25, 25};
    // (20, 20) is the last pixel of slot 2 and also inside slot 3, so the lower slot wins; (21,
    // 21) is left to slot 3. (5, 5) lies only in slot 0 and finds nothing.
    struct Case {
        int x, y;
        std::optional<int> row;
    } cases[] = {{10, 10, 2},          {20, 20, 2}, {21, 21, 3}, {25, 25, 3}, {26, 25, std::nullopt},
                 {5, 5, std::nullopt}, {17, 17, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(resolveHit(table, c.x, c.y), c.row) << c.x << "," << c.y;
}

TEST(HitBoxRule, WholePixelsEncloseTheDrawnCircle)
{
    EXPECT_EQ(enclosingPixelBox(Box{165.8, 394.24, 172.8, 401.24}), (PixelBox{165, 394, 173, 402}));
    EXPECT_EQ(enclosingPixelBox(Box{10, 20, 14, 24}), (PixelBox{10, 20, 14, 24}));
    // Low edges round down and high edges round up, also below zero: -3.5 becomes -4, where
    // truncation would give -3 and cut off part of the circle.
    EXPECT_EQ(enclosingPixelBox(Box{-3.5, -0.5, 2.5, 5.5}), (PixelBox{-4, -1, 3, 6}));
}

}  // namespace
}  // namespace lumivex::charts
