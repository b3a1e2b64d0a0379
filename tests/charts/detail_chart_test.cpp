/*
 * Pins down what drawDetailChart puts on its 900 by 720 canvas for a window 60 degrees wide in RA
 * and 40 high in Dec. Tests fill FixtureTables or take the built-in tables, draw through a
 * RecordingCanvas, usually held by DrawnChart, and then pick out the recorded items by kind,
 * colour, line width or point size. RA grows to the left and Dec upwards: x = 900 - (RA - lowest
 * RA) * 15 and y = 720 - (Dec - lowest Dec) * 18, the arithmetic behind the literal positions
 * below. Much of the coverage is for windows that reach across 0h, where a table's RA has to be
 * shifted by 360 degrees before it fits. Hit boxes and presses are followed through to the table
 * row they stand for.
 */
#include "charts/detail_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "charts/brightest_per_pixel.h"
#include "support/case_name.h"
#include "support/deep_sky_rows.h"
#include "support/recording_canvas.h"

namespace lumivex::charts {
namespace {

using testing::RecordingCanvas;
using Item = RecordingCanvas::Item;
using Kind = RecordingCanvas::Kind;

// Absorbs only floating-point rounding: an item may not be off by any visible fraction of a pixel.
constexpr double kPixelTolerance = 1e-9;
// Positions quoted to one decimal.
constexpr double kOneDecimalTolerance = 0.05;

// Tables of a few rows made up for one test; row 0 stays empty.
struct FixtureTables {
    // The vectors start with one blank row because row numbers count from 1; a test that assigns a
    // whole table has to put the blank row back in front. The star list has no such row, so its
    // first star is at index 0.
    std::vector<data::ConstellationRow> constellations{data::ConstellationRow{}};
    std::vector<data::ConstellationLine> lines{data::ConstellationLine{}};
    std::vector<data::DeepSkyRecord> deepSky{data::DeepSkyRecord{}};
    std::vector<data::StarNameRow> starNames{data::StarNameRow{}};
    std::vector<data::CatalogueStar> stars;

    // Takes the vectors as they stand at the call, so the tables must be filled first. The Messier
    // table is left empty and no star index is set, which makes the chart scan the stars.
    ChartInputs inputs() const
    {
        return ChartInputs{.constellationNameTbl = constellations,
                           .constellationLineTbl = lines,
                           .MessierTbl = {},
                           .NGCTbl = deepSky,
                           .starNameTbl = starNames,
                           .stars = stars};
    }
};

// RA and Dec are passed as text because the record keeps them as text and the chart parses them
// while drawing. That lets a test hand over "-0.0" or a malformed number.
data::DeepSkyRecord deepSkyObject(std::string_view designation, std::string_view plotRa,
                                  std::string_view plotDec)
{
    data::DeepSkyRecord record;
    record.fields[data::DeepSkyRecord::Designation] = designation;
    record.fields[data::DeepSkyRecord::PlotRa] = plotRa;
    record.fields[data::DeepSkyRecord::PlotDec] = plotDec;
    return record;
}

// Without an argument there are no catalogue stars, so charts drawn from the built-in tables here
// contain no star dots.
ChartInputs builtInInputs(std::span<const data::CatalogueStar> stars = {})
{
    return ChartInputs{.constellationNameTbl = data::constellationNameTable(),
                       .constellationLineTbl = data::constellationLineTable(),
                       .MessierTbl = data::messierTable(),
                       .NGCTbl = data::ngcTable(),
                       .starNameTbl = data::starNameTable(),
                       .stars = stars};
}

// Centres the window on the constellation's label point, taking the first row whose Latin name
// matches exactly.
DetailWindow windowOf(std::string_view latinName)
{
    for (const data::ConstellationRow& row : data::constellationNameTable())
        if (row.latinName == latinName)
            return detailWindowAround(row.labelRaDeg, row.labelDecDeg);
    // ADD_FAILURE records the failure and carries on, since gtest's ASSERT macros can't be used in
    // a function that returns a value. The caller then goes on with a default window, and the test
    // is already marked as failed.
    ADD_FAILURE() << "no constellation " << latinName;
    return {};
}

// Keeps together what one drawing leaves behind: the items, the hit boxes and the presses reported
// later.
struct DrawnChart {
    RecordingCanvas canvas;
    // 116 deep-sky rows plus the unused row 0, the size of the built-in table.
    HitBoxTable ngcNo = HitBoxTable(117);
    std::vector<CanvasPress> presses;

    // The press handler captures this object, so the DrawnChart has to stay in place for as long
    // as its canvas may be pressed.
    void draw(const DetailWindow& window, const ChartInputs& inputs)
    {
        drawDetailChart(canvas, window, inputs, ngcNo,
                        [this](const CanvasPress& press) { presses.push_back(press); });
    }
};

// Colour separates the text layers: gray for constellation labels, blue for deep-sky designations,
// black for both grid labels and star names. The black ones still have to be told apart by point
// size, 10 against 8.
std::vector<const Item*> texts(const RecordingCanvas& canvas, Colour colour)
{
    std::vector<const Item*> found;
    for (const Item* item : canvas.itemsOfKind(Kind::Text))
        if (item->colour == colour)
            found.push_back(item);
    return found;
}

// Constellation figures are the lines of width 0; grid lines have another width, which is the only
// thing that separates the two, as both are gray.
std::vector<const Item*> figureLines(const RecordingCanvas& canvas)
{
    std::vector<const Item*> found;
    for (const Item* item : canvas.itemsOfKind(Kind::Line))
        if (item->width == 0.0)
            found.push_back(item);
    return found;
}

std::vector<std::string> textsOf(const std::vector<const Item*>& items)
{
    std::vector<std::string> result;
    for (const Item* item : items)
        result.push_back(item->text);
    return result;
}

// Relies on the chart drawing an object's marker directly after its label, with nothing in
// between. Returns null if the designation is absent or something else follows it. The result
// points at a recorded item, so use it before the canvas changes.
const Item* markerAfterLabel(const RecordingCanvas& canvas, std::string_view designation)
{
    const std::vector<Item>& items = canvas.items();
    // Written as i + 1 < size so that an empty canvas ends the loop at once; size - 1 would wrap
    // round to a huge unsigned value.
    for (std::size_t i = 0; i + 1 < items.size(); ++i)
        if (items[i].kind == Kind::Text && items[i].text == designation && items[i + 1].kind == Kind::Marker)
            return &items[i + 1];
    return nullptr;
}

// Compares only the first corner of the box, which for a text is its anchor point. Tests that care
// about the second corner check x2 and y2 themselves.
void expectAt(const Item& item, double x, double y, double tolerance = kPixelTolerance)
{
    EXPECT_NEAR(item.box.x1, x, tolerance) << item.text;
    EXPECT_NEAR(item.box.y1, y, tolerance) << item.text;
}

// --- Grid ---------------------------------------------------------------------------------

TEST(DetailGrid, DrawsSixRaLinesThenTheirLabelsThenFourDecLinesThenTheirLabels)
{
    // Empty tables leave the grid alone on the canvas: 6 RA lines, 6 labels, 4 Dec lines and 4
    // labels make the 20 items, so fixed indexes can be used below.
    DrawnChart chart;
    chart.draw(detailWindowAround(80.0, 3.0), FixtureTables{}.inputs());

    const std::vector<Item>& items = chart.canvas.items();
    ASSERT_EQ(items.size(), 20u);
    // Drawing order, not left to right: from the centre at 450 the lines go right at 75, 225 and
    // 375 pixels, then left by the same steps. That is 5, 15 and 25 degrees of RA to either side.
    const double raLineX[] = {525, 675, 825, 375, 225, 75};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(items[i].kind, Kind::Line);
        EXPECT_EQ(items[i].colour, Colour::Gray);
        EXPECT_EQ(items[i].box.x1, raLineX[i]);
        EXPECT_EQ(items[i].box.x2, raLineX[i]);
        EXPECT_EQ(items[i].box.y1, 0.0);
        EXPECT_EQ(items[i].box.y2, 720.0);

        const Item& label = items[6 + i];
        ASSERT_EQ(label.kind, Kind::Text);
        EXPECT_EQ(label.box.x1, raLineX[i]);
        EXPECT_EQ(label.box.y1, 10.0);
    }
    // Offsets from the centre at 360 are 90 and 270 pixels, or 5 and 15 degrees of Dec, with the
    // northern pair first. Each label sits 5 pixels above its line.
    const double decLineY[] = {270, 90, 450, 630};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Item& line = items[12 + i];
        ASSERT_EQ(line.kind, Kind::Line);
        EXPECT_EQ(line.colour, Colour::Gray);
        EXPECT_EQ(line.box.x1, 0.0);
        EXPECT_EQ(line.box.x2, 900.0);
        EXPECT_EQ(line.box.y1, decLineY[i]);
        EXPECT_EQ(line.box.y2, decLineY[i]);

        const Item& label = items[16 + i];
        ASSERT_EQ(label.kind, Kind::Text);
        EXPECT_EQ(label.box.x1, 5.0);
        EXPECT_EQ(label.box.y1, decLineY[i] - 5.0);
    }
    for (const Item* label : chart.canvas.itemsOfKind(Kind::Text)) {
        EXPECT_EQ(label->colour, Colour::Black);
        EXPECT_EQ(label->pointSize, 10);
        EXPECT_EQ(label->anchor, TextAnchor::West);
    }
}

// Labels are listed in drawing order: RA at centre -5, -15, -25, +5, +15, +25 degrees, then Dec at
// centre +5, +15, -5, -15.
struct GridLabelCase {
    const char* name;
    double raPosDeg;
    double decPosDeg;
    std::vector<std::string> raLabels;
    std::vector<std::string> decLabels;
};

// Failures name the case instead of dumping its bytes.
std::ostream& operator<<(std::ostream& out, const GridLabelCase& c)
{
    return out << c.name;
}

class DetailGridLabelsTest : public ::testing::TestWithParam<GridLabelCase> {};

// Expects the labels to be wrapped into one turn. For a window centred on RA 4 the first line
// stands at -1 degree, which is 359 degrees and reads 23h56m; for a centre of 80 it stands at 75
// degrees and reads 5h0m.
TEST_P(DetailGridLabelsTest, ReadsTheRaAndDecOfEachLine)
{
    const GridLabelCase& c = GetParam();
    DrawnChart chart;
    chart.draw(detailWindowAround(c.raPosDeg, c.decPosDeg), FixtureTables{}.inputs());

    const std::vector<std::string> labels = textsOf(chart.canvas.itemsOfKind(Kind::Text));
    // Must hold before the split below, which takes the first six labels as RA and the rest as
    // Dec.
    ASSERT_EQ(labels.size(), 10u);
    EXPECT_EQ(std::vector<std::string>(labels.begin(), labels.begin() + 6), c.raLabels);
    EXPECT_EQ(std::vector<std::string>(labels.begin() + 6, labels.end()), c.decLabels);
}

// Between them the cases cover plain figures, RA below 0h, RA close to 24h (355.5 degrees reads
// 23h42m), a Dec of zero, which carries no sign, and a Dec line exactly on the pole.
INSTANTIATE_TEST_SUITE_P(
    Windows, DetailGridLabelsTest,
    ::testing::Values(GridLabelCase{"Orion",
                                    80,
                                    3,
                                    {"5h0m", "4h20m", "3h40m", "5h40m", "6h20m", "7h0m"},
                                    {"8゜", "18゜", "-2゜", "-12゜"}},
                      GridLabelCase{"AndromedaAcrossZeroHours",
                                    4,
                                    30,
                                    {"23h56m", "23h16m", "22h36m", "0h36m", "1h16m", "1h56m"},
                                    {"35゜", "45゜", "25゜", "15゜"}},
                      GridLabelCase{"PegasusUpToLastLabel",
                                    330.5,
                                    17,
                                    {"21h42m", "21h2m", "20h22m", "22h22m", "23h2m", "23h42m"},
                                    {"22゜", "32゜", "12゜", "2゜"}},
                      GridLabelCase{"ZeroDecWithoutSign",
                                    270,
                                    -5,
                                    {"17h40m", "17h0m", "16h20m", "18h20m", "19h0m", "19h40m"},
                                    {"0゜", "10゜", "-10゜", "-20゜"}},
                      GridLabelCase{"NinetyAtThePole",
                                    60,
                                    75,
                                    {"3h40m", "3h0m", "2h20m", "4h20m", "5h0m", "5h40m"},
                                    {"80゜", "90゜", "70゜", "60゜"}}),
    testing::CaseName());

// --- Constellation labels -----------------------------------------------------------------

TEST(DetailConstellationLabels, LabelsOnlyPointsStrictlyInsideTheWindow)
{
    // Two rows lie inside and one lies exactly on each of the four bounds, RA 50 and 110 and Dec
    // -17 and 23, so a comparison that let equality through would add a label.
    FixtureTables tables;
    tables.constellations = {
        data::ConstellationRow{},
        data::ConstellationRow{60, "Ori", "Orion", "オリオン", 80, 3},
        data::ConstellationRow{74, "Ser", "Serpens", "へび（頭）", 67.5, 18},
        data::ConstellationRow{1, "Aaa", "OnLowerRa", "いち", 50, 3},
        data::ConstellationRow{2, "Bbb", "OnUpperRa", "に", 110, 3},
        data::ConstellationRow{3, "Ccc", "OnLowerDec", "さん", 80, -17},
        data::ConstellationRow{4, "Ddd", "OnUpperDec", "よん", 80, 23},
        data::ConstellationRow{5, "Eee", "FarAway", "ご", 200, 50},
    };
    DrawnChart chart;
    chart.draw(detailWindowAround(80.0, 3.0), tables.inputs());

    const std::vector<const Item*> labels = texts(chart.canvas, Colour::Gray);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0]->text, "オリオン座(Ori)");
    expectAt(*labels[0], 450, 360);
    EXPECT_EQ(labels[1]->text, "へび（頭）座(Ser)");
    // RA 67.5 is 17.5 degrees above the lower bound, giving 900 - 262.5 = 637.5; Dec 18 is 35
    // degrees above its bound, giving 720 - 630 = 90.
    expectAt(*labels[1], 637.5, 90);
    for (const Item* label : labels) {
        EXPECT_EQ(label->pointSize, 9);
        EXPECT_EQ(label->anchor, TextAnchor::Center);
    }
}

TEST(DetailConstellationLabels, OrionsChartLabelsFourConstellations)
{
    DrawnChart chart;
    chart.draw(windowOf("Orion"), builtInInputs());

    // Labels come out in table order, so the expected list is ordered too. Working back from the
    // pixels, (75, 18) is RA 105, Dec 22 and (637.5, 90) is RA 67.5, Dec 18.
    const std::vector<const Item*> labels = texts(chart.canvas, Colour::Gray);
    ASSERT_EQ(textsOf(labels), (std::vector<std::string>{"ふたご座(Gem)", "いっかくじゅう座(Mon)",
                                                         "オリオン座(Ori)", "おうし座(Tau)"}));
    expectAt(*labels[0], 75, 18);
    expectAt(*labels[1], 75, 468);
    expectAt(*labels[2], 450, 360);
    expectAt(*labels[3], 637.5, 90);
}

TEST(DetailConstellationLabels, LabelPointsOnTheWindowsEdgeAreLeftOut)
{
    // Built-in data that falls exactly on a bound. Taurus's label is at RA 67.5, where the window
    // around Aries ends; Gemini's label is at Dec 22, so its window ends at 42, where Auriga's
    // label lies. Finding the constellation's own label first shows that the chart was drawn at
    // all.
    DrawnChart aries;
    aries.draw(windowOf("Aries"), builtInInputs());
    EXPECT_NE(aries.canvas.findText("おひつじ座(Ari)"), nullptr);
    EXPECT_EQ(aries.canvas.findText("おうし座(Tau)"), nullptr);  // on the upper RA bound

    DrawnChart gemini;
    gemini.draw(windowOf("Gemini"), builtInInputs());
    EXPECT_NE(gemini.canvas.findText("ふたご座(Gem)"), nullptr);
    EXPECT_EQ(gemini.canvas.findText("ぎょしゃ座(Aur)"), nullptr);  // on the upper Dec bound
}

// --- Stars --------------------------------------------------------------------------------

TEST(DetailStars, DotSizeFollowsTheMagnitudeBandAndFaintStarsAreLeftOut)
{
    struct Case {
        double magnitude;
        std::optional<double> diameter;
    };
    // The values sit on both sides of the band limits: 4.49 still gets 6 pixels and 4.5 gets 4. A
    // diameter of 0 still means an oval is drawn, while nullopt, from 9.5 on, means none.
    const Case cases[] = {
        {-1.46, 12}, {-0.5, 10}, {0.49, 10}, {0.5, 10},           {1.5, 8},
        {2.5, 6},    {4.49, 6},  {4.5, 4},   {6.49, 4},           {6.5, 2},
        {8.49, 2},   {8.5, 0},   {9.49, 0},  {9.5, std::nullopt}, {12.0, std::nullopt},
    };
    // Each star at its own point inside Orion's window, one degree apart in RA.
    FixtureTables tables;
    // One degree is 15 pixels, so no two stars share a pixel and the per-pixel limit on dots can't
    // drop one of them.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        tables.stars.push_back(data::CatalogueStar{cases[i].magnitude, 60.0 + static_cast<double>(i), 0.0});
    DrawnChart chart;
    const DetailWindow window = detailWindowAround(80.0, 3.0);
    chart.draw(window, tables.inputs());

    const std::vector<const Item*> dots = chart.canvas.itemsOfKind(Kind::Oval);
    // Counts drawn dots separately from cases, because a star that is left out produces no item.
    // The check after the loop then catches any dot that no case accounts for.
    std::size_t next = 0;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].magnitude);
        if (!cases[i].diameter)
            continue;
        ASSERT_LT(next, dots.size());
        const Item& dot = *dots[next++];
        const DetailPoint star = detailProjection(window, tables.stars[i].raDeg, 0.0);
        // The top left corner is 3 pixels up and left of the star for every diameter; only the far
        // corner moves with the size. A 6-pixel dot is therefore centred on its star.
        EXPECT_NEAR(dot.box.x1, star.x - 3, kPixelTolerance);
        EXPECT_NEAR(dot.box.y1, star.y - 3, kPixelTolerance);
        EXPECT_NEAR(dot.box.x2, star.x - 3 + *cases[i].diameter, kPixelTolerance);
        EXPECT_NEAR(dot.box.y2, star.y - 3 + *cases[i].diameter, kPixelTolerance);
        EXPECT_EQ(dot.oval.fill, Colour::Black);
        EXPECT_EQ(dot.oval.outline, Colour::None);
    }
    EXPECT_EQ(next, dots.size());
}

// An empty drawnAt means that the star must not be drawn.
struct StarPlacementCase {
    const char* name;
    DetailWindow window;
    data::CatalogueStar star;
    std::optional<DetailPoint> drawnAt;  // the star's point; its dot starts 3 pixels up and left
};

// Failures name the case instead of dumping its bytes.
std::ostream& operator<<(std::ostream& out, const StarPlacementCase& c)
{
    return out << c.name;
}

class DetailStarPlacementTest : public ::testing::TestWithParam<StarPlacementCase> {};

TEST_P(DetailStarPlacementTest, DrawsTheStarWhereItStandsInTheWindow)
{
    const StarPlacementCase& c = GetParam();
    FixtureTables tables;
    tables.stars = {c.star};
    // Built after the star list is set, as it indexes the stars it is given.
    const data::StarDeclinationIndex index(tables.stars, data::mag093Table());
    // Scanning every star and visiting the index's must agree.
    for (const data::StarDeclinationIndex* detailIndex :
         {static_cast<const data::StarDeclinationIndex*>(nullptr), &index}) {
        SCOPED_TRACE(detailIndex ? "indexed" : "scanned");
        ChartInputs inputs = tables.inputs();
        inputs.detailStarIndex = detailIndex;
        DrawnChart chart;
        chart.draw(c.window, inputs);

        const std::vector<const Item*> dots = chart.canvas.itemsOfKind(Kind::Oval);
        if (!c.drawnAt) {
            EXPECT_TRUE(dots.empty());
            // Goes on to the indexed pass; returning here would check only the scan.
            continue;
        }
        ASSERT_EQ(dots.size(), 1u);
        EXPECT_NEAR(dots[0]->box.x1, c.drawnAt->x - 3, kPixelTolerance);
        EXPECT_NEAR(dots[0]->box.y1, c.drawnAt->y - 3, kPixelTolerance);
    }
}

// Stars of different declination bands, in a file order that is no band's
// order: with the index they are still drawn in file order. Orion's window
// is RA 50..110, Dec -17..23; a degree of RA is 15 px, of Dec 18 px.
TEST(DetailStars, IndexedStarsAreDrawnInFileOrder)
{
    FixtureTables tables;
    tables.stars = {
        {1.0, 80.0, 20.5},   // band 110, drawn at (450, 45)
        {1.0, 80.0, -16.5},  // band 73, drawn at (450, 711)
        {12.0, 80.0, 3.0},   // too faint: not in the index
        {1.0, 70.0, 22.9},   // band 112, drawn at (600, 1.8)
        {1.0, 80.0, 40.0},   // north of the window
        {1.0, 90.0, -16.9},  // band 73 again, drawn at (300, 718.2)
    };
    // The band is the Dec rounded down, plus 90: 20.5 gives 110 and -16.5 gives 73. Going through
    // the bands in order would draw the two stars of band 73 first, then 110, then 112, which
    // differs from the order expected below.
    const data::StarDeclinationIndex index(tables.stars, data::mag093Table());
    ChartInputs inputs = tables.inputs();
    inputs.detailStarIndex = &index;
    DrawnChart chart;
    chart.draw(detailWindowAround(80.0, 3.0), inputs);

    const std::vector<const Item*> dots = chart.canvas.itemsOfKind(Kind::Oval);
    const std::vector<DetailPoint> expected{{450, 45}, {450, 711}, {600, 1.8}, {300, 718.2}};
    ASSERT_EQ(dots.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(dots[i]->box.x1, expected[i].x - 3, 1e-6);
        EXPECT_NEAR(dots[i]->box.y1, expected[i].y - 3, 1e-6);
    }
}

// Labels kept off what Orion's chart draws from these tables.
std::size_t orionObstacles(const FixtureTables& tables)
{
    DrawnChart chart;
    LabelSet labels;
    // The chart adds to the LabelSet the places that labels should avoid, and only their number
    // matters here. The press handler is empty because nothing is pressed.
    drawDetailChart(chart.canvas, detailWindowAround(80.0, 3.0), tables.inputs(), chart.ngcNo, {},
                    kDetailFaintestMagnitudeAtNormalScale, &labels);
    return labels.obstacles().size();
}

// A catalogue stacking stars in one place: the chart draws, and keeps
// labels off, a few dots per pixel they cover, the brightest there among
// them, however many stars there are. 0.2 degrees is 3 by 3.6 pixels of
// Orion's chart.
TEST(DetailStars, StarsStackedOnFewPixelsDrawAFewDotsPerPixel)
{
    constexpr int kSide = 400;  // 160,000 stars
    constexpr double kSpreadDeg = 0.2;
    FixtureTables tables;
    // Has to run before the stars are added: it gives the number of obstacles that come from the
    // rest of the chart, which is taken off the total below.
    const std::size_t obstaclesWithoutStars = orionObstacles(tables);
    // Neighbouring stars are 0.0005 degrees apart, under a hundredth of a pixel, so thousands of
    // them fall on the same pixel.
    for (int i = 0; i < kSide; ++i)
        for (int j = 0; j < kSide; ++j)
            tables.stars.push_back({2.0, 80.0 + kSpreadDeg * i / kSide, 3.0 + kSpreadDeg * j / kSide});
    // Index 80,000 is i = 200, j = 0, a star in the middle of the list and not at either end, so
    // keeping just the first or last stars of a pixel would lose it.
    tables.stars[kSide * kSide / 2].magnitude = -1.0;
    DrawnChart chart;
    LabelSet labels;
    drawDetailChart(chart.canvas, detailWindowAround(80.0, 3.0), tables.inputs(), chart.ngcNo, {},
                    kDetailFaintestMagnitudeAtNormalScale, &labels);

    const std::vector<const Item*> dots = chart.canvas.itemsOfKind(Kind::Oval);
    // A patch of 3 by 3.6 pixels touches at most 4 by 5 pixels however it is aligned, so 5 by 6 is
    // an upper bound with room to spare.
    constexpr std::size_t kPixelsCovered = 5 * 6;
    EXPECT_GE(dots.size(), 12u);
    EXPECT_LE(dots.size(), kPixelsCovered * BrightestPerPixel::kDotsPerPixel);
    // Every dot drawn adds exactly one obstacle, so thinning the dots thins the obstacles with
    // them.
    EXPECT_EQ(labels.obstacles().size(), obstaclesWithoutStars + dots.size());
    // Magnitude -1 is the only one here that gives a 12-pixel dot; the others have magnitude 2.
    // Comparing exactly works because both edges lie between 256 and 512, where doubles are evenly
    // spaced and adding 12 loses nothing.
    EXPECT_EQ(std::ranges::count_if(dots, [](const Item* dot) { return dot->box.x2 - dot->box.x1 == 12.0; }),
              1);
}

// Orion: RA 50..110, Dec -17..23. Andromeda: RA -26..34, Dec 10..50.
// Pegasus: RA 300.5..360.5, Dec -3..37.
INSTANTIATE_TEST_SUITE_P(
    Windows, DetailStarPlacementTest,
    ::testing::Values(
        StarPlacementCase{"Inside", detailWindowAround(80, 3), {1.0, 80, 3}, DetailPoint{450, 360}},
        StarPlacementCase{"OnRaBound", detailWindowAround(80, 3), {1.0, 110, 3}, std::nullopt},
        StarPlacementCase{"OnDecBound", detailWindowAround(80, 3), {1.0, 80, -17}, std::nullopt},
        StarPlacementCase{"Outside", detailWindowAround(80, 3), {1.0, 200, 3}, std::nullopt},
        StarPlacementCase{
            "BelowZeroOwnSide", detailWindowAround(4, 30), {1.0, 10, 30}, DetailPoint{360, 360}},
        StarPlacementCase{"BelowZeroAcrossZeroHours",
                          detailWindowAround(4, 30),
                          {1.0, 346, 15.25},
                          DetailPoint{720, 625.5}},
        StarPlacementCase{"BelowZeroOnStripEdge", detailWindowAround(4, 30), {1.0, 334, 30}, std::nullopt},
        StarPlacementCase{
            "BelowZeroAcrossButOutsideInDec", detailWindowAround(4, 30), {1.0, 346, 10}, std::nullopt},
        StarPlacementCase{"PastFullTurnAcrossZeroHours",
                          detailWindowAround(330.5, 17),
                          {1.0, 0.25, 17},
                          DetailPoint{3.75, 360}},
        StarPlacementCase{
            "PastFullTurnOnStripEdge", detailWindowAround(330.5, 17), {1.0, 0.5, 17}, std::nullopt},
        StarPlacementCase{"PastFullTurnAcrossButOutsideInDec",
                          detailWindowAround(330.5, 17),
                          {1.0, 0.25, 37},
                          std::nullopt}),
    testing::CaseName());

// --- Constellation lines ------------------------------------------------------------------

TEST(DetailConstellationLines, DrawsEachPlacementAsAThinGrayLine)
{
    // The rules are tried independently, so a segment can satisfy two of them and be drawn twice.
    // Four segments give four lines: the first counts twice and the last not at all.
    FixtureTables tables;
    tables.lines = {
        data::ConstellationLine{},
        data::ConstellationLine{1, 2, 30, 10, 30},         // own side, inside: rules 1 and 2
        data::ConstellationLine{1, 346, 15.25, 2, 15.25},  // across 0h: rule 2
        data::ConstellationLine{1, 340, 20, 350, 20},      // wholly across 0h: rule 3
        data::ConstellationLine{1, 100, 20, 120, 20},      // elsewhere: no rule
    };
    DrawnChart chart;
    const DetailWindow andromeda = detailWindowAround(4.0, 30.0);
    chart.draw(andromeda, tables.inputs());

    struct Expected {
        double ra1, dec1, ra2, dec2;
    };
    // RA is written as shifted into the window: 346 becomes -14, 340 becomes -20 and 350 becomes
    // -10. Lines follow table order, with the two copies of the first next to each other.
    const Expected expected[] = {
        {2, 30, 10, 30}, {2, 30, 10, 30}, {-14, 15.25, 2, 15.25}, {-20, 20, -10, 20}};
    const std::vector<const Item*> lines = figureLines(chart.canvas);
    ASSERT_EQ(lines.size(), std::size(expected));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        const DetailPoint from = detailProjection(andromeda, expected[i].ra1, expected[i].dec1);
        const DetailPoint to = detailProjection(andromeda, expected[i].ra2, expected[i].dec2);
        EXPECT_NEAR(lines[i]->box.x1, from.x, kPixelTolerance);
        EXPECT_NEAR(lines[i]->box.y1, from.y, kPixelTolerance);
        EXPECT_NEAR(lines[i]->box.x2, to.x, kPixelTolerance);
        EXPECT_NEAR(lines[i]->box.y2, to.y, kPixelTolerance);
        EXPECT_EQ(lines[i]->colour, Colour::Gray);
    }
}

TEST(DetailConstellationLines, PegasusWindowBringsTheStarsPastZeroHoursAcross)
{
    FixtureTables tables;
    tables.lines = {data::ConstellationLine{}, data::ConstellationLine{62, 359, 17, 0.2, 17}};
    DrawnChart chart;
    chart.draw(detailWindowAround(330.5, 17.0), tables.inputs());

    const std::vector<const Item*> lines = figureLines(chart.canvas);
    ASSERT_EQ(lines.size(), 1u);
    // RA 359 is 58.5 degrees above the lower bound of 300.5. The other end, RA 0.2, counts as
    // 360.2 and is 59.7 above it, so the line stays short and does not run back across the chart.
    expectAt(*lines[0], 900 - 58.5 * 15, 360);
    EXPECT_NEAR(lines[0]->box.x2, 900 - 59.7 * 15, kPixelTolerance);
}

// Direction matters: a segment drawn from the second point to the first isn't counted. Counting,
// and not just finding, lets a test tell one drawing from two.
int linesBetween(const RecordingCanvas& canvas, DetailPoint from, DetailPoint to)
{
    constexpr double kSamePointPx = 1e-6;
    int count = 0;
    for (const Item* line : figureLines(canvas))
        if (std::abs(line->box.x1 - from.x) < kSamePointPx &&
            std::abs(line->box.y1 - from.y) < kSamePointPx && std::abs(line->box.x2 - to.x) < kSamePointPx &&
            std::abs(line->box.y2 - to.y) < kSamePointPx)
            ++count;
    return count;
}

TEST(DetailConstellationLines, AndromedasChartJoinsPegasusAcrossZeroHours)
{
    // The same window has to be used for drawing and for projecting the expected ends, so it is
    // kept in a variable.
    const DetailWindow andromeda = windowOf("Andromeda");
    DrawnChart chart;
    chart.draw(andromeda, builtInInputs());

    // Algenib to Markab: Markab is brought across 0h beside Algenib.
    EXPECT_EQ(linesBetween(chart.canvas, detailProjection(andromeda, 3.30917, 15.18361),
                           detailProjection(andromeda, 346.19042 - 360, 15.20528)),
              1);
    // Andromeda's first segment lies inside the window and on its side of 0h: drawn twice.
    EXPECT_EQ(linesBetween(chart.canvas, detailProjection(andromeda, 2.09708, 29.09056),
                           detailProjection(andromeda, 9.83208, 30.86083)),
              2);
}

// --- Star names ---------------------------------------------------------------------------

TEST(DetailStarNames, WritesNamesElevenPixelsBelowTheirStars)
{
    FixtureTables tables;
    tables.starNames = {
        data::StarNameRow{}, data::StarNameRow{"メラク ", 80, 3},  // inside; the trailing space is kept
        data::StarNameRow{"ふちの星", 110, 3},                     // on the RA bound
        data::StarNameRow{"とおくの星", 80, 40},                   // outside in Dec
    };
    DrawnChart chart;
    chart.draw(detailWindowAround(80.0, 3.0), tables.inputs());

    const std::vector<const Item*> names = texts(chart.canvas, Colour::Black);
    // Grid labels are black as well, so the star name is recognised by its 8-point size. The count
    // at the end shows that the names on the bound and outside were left out.
    const auto named =
        std::find_if(names.begin(), names.end(), [](const Item* item) { return item->pointSize == 8; });
    ASSERT_NE(named, names.end());
    EXPECT_EQ((*named)->text, "メラク ");
    expectAt(**named, 450, 371);
    EXPECT_EQ((*named)->anchor, TextAnchor::Center);
    EXPECT_EQ(
        std::count_if(names.begin(), names.end(), [](const Item* item) { return item->pointSize == 8; }), 1);
}

TEST(DetailStarNames, NamesAcrossZeroHoursAreShiftedWithoutADecTest)
{
    FixtureTables tables;
    tables.starNames = {
        data::StarNameRow{}, data::StarNameRow{"みなみの星", 350, -40},  // below 0h, far south of the window
        data::StarNameRow{"あとの星", 0.2, -30},                         // just past 0h, far south too
    };
    DrawnChart andromeda;  // RA -26..34, Dec 10..50
    andromeda.draw(detailWindowAround(4.0, 30.0), tables.inputs());
    ASSERT_NE(andromeda.canvas.findText("みなみの星"), nullptr);
    // RA 350 counts as -10, 16 degrees above -26. Dec -40 is 50 degrees below the window, so the
    // name goes to y = 1631, far under the bottom edge at 720, yet it is still drawn.
    expectAt(*andromeda.canvas.findText("みなみの星"), 900 - 16 * 15, 720 + 50 * 18 + 11);
    // RA 0.2 needs no shift in this window, so the ordinary test applies and Dec -30 keeps the
    // name out. In the Pegasus window below the two names swap roles.
    EXPECT_EQ(andromeda.canvas.findText("あとの星"), nullptr);

    DrawnChart pegasus;  // RA 300.5..360.5, Dec -3..37
    pegasus.draw(detailWindowAround(330.5, 17.0), tables.inputs());
    ASSERT_NE(pegasus.canvas.findText("あとの星"), nullptr);
    expectAt(*pegasus.canvas.findText("あとの星"), 900 - 59.7 * 15, 720 + 27 * 18 + 11);
    EXPECT_EQ(pegasus.canvas.findText("みなみの星"), nullptr);
}

TEST(DetailStarNames, MarkabAppearsBesideAndromeda)
{
    DrawnChart chart;
    chart.draw(windowOf("Andromeda"), builtInInputs());
    const Item* markab = chart.canvas.findText("マルカブ");
    ASSERT_NE(markab, nullptr);
    // Markab, at RA 346.19 and Dec 15.21, counts as RA -13.81: x = 900 - 12.19 * 15 = 717.1 and y
    // = 720 - 5.21 * 18 + 11 = 637.3.
    expectAt(*markab, 717.1, 637.3, kOneDecimalTolerance);
}

// --- Deep-sky objects ---------------------------------------------------------------------

TEST(DetailDeepSky, LabelsThenMarksEveryObjectNorthOfMinusSixtyAndStoresItsBox)
{
    FixtureTables tables;
    tables.deepSky = {
        data::DeepSkyRecord{},
        deepSkyObject("M42", "83.8", "-5.9"),
        deepSkyObject("FAR", "200.0", "50.0"),    // off the canvas, still marked
        deepSkyObject("SOUTH", "80.0", "-60.1"),  // south of -60: nothing
        deepSkyObject("EDGE", "80.0", "-60.0"),   // exactly -60: marked
        deepSkyObject("ZERO", "80.0", "-0.0"),
    };
    // A box left in the row of the object that isn't drawn, to show that the chart neither
    // overwrites nor clears the rows it skips.
    const PixelBox earlier{1, 2, 3, 4};
    DrawnChart chart;
    chart.ngcNo[3] = earlier;
    const DetailWindow orion = detailWindowAround(80.0, 3.0);
    chart.draw(orion, tables.inputs());

    struct Expected {
        const char* designation;
        int row;
        double ra, dec;
    };
    // Row numbers are those of the table, not of the markers drawn: leaving out row 3 doesn't move
    // EDGE up from row 4. The text "-0.0" is expected to land on Dec 0.
    const Expected marked[] = {
        {"M42", 1, 83.8, -5.9}, {"FAR", 2, 200, 50}, {"EDGE", 4, 80, -60}, {"ZERO", 5, 80, 0}};
    for (const Expected& object : marked) {
        SCOPED_TRACE(object.designation);
        const DetailPoint at = detailProjection(orion, object.ra, object.dec);
        const Item* label = chart.canvas.findText(object.designation);
        ASSERT_NE(label, nullptr);
        expectAt(*label, at.x, at.y);
        EXPECT_EQ(label->colour, Colour::Blue);
        EXPECT_EQ(label->pointSize, 10);
        EXPECT_EQ(label->anchor, TextAnchor::Center);

        const Item* marker = markerAfterLabel(chart.canvas, object.designation);
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->colour, Colour::Green);
        EXPECT_NEAR(marker->box.x1, at.x, kPixelTolerance);
        EXPECT_NEAR(marker->box.y1, at.y, kPixelTolerance);
        EXPECT_NEAR(marker->box.x2, at.x + 6, kPixelTolerance);
        EXPECT_NEAR(marker->box.y2, at.y + 6, kPixelTolerance);
        // The table stores the marker's box in whole pixels, so the marker's own box is converted
        // the same way before comparing.
        EXPECT_EQ(chart.ngcNo[object.row], enclosingPixelBox(marker->box));
    }
    EXPECT_EQ(chart.canvas.findText("SOUTH"), nullptr);
    EXPECT_EQ(chart.canvas.itemsOfKind(Kind::Marker).size(), 4u);
    EXPECT_EQ(chart.ngcNo[3], earlier);
    EXPECT_FALSE(chart.ngcNo[0].has_value());
}

TEST(DetailDeepSky, HitBoxTableGrowsToTheDeepSkyTable)
{
    FixtureTables tables;
    tables.deepSky = {data::DeepSkyRecord{}, deepSkyObject("M1", "83.6", "22.0"),
                      deepSkyObject("M2", "323.4", "-0.8")};
    RecordingCanvas canvas;
    // Starts empty, so the chart itself must make room for all three rows, the unused row 0
    // included. M2, at RA 323.4, is far outside this window and still gets a box.
    HitBoxTable ngcNo;
    drawDetailChart(canvas, detailWindowAround(80.0, 3.0), tables.inputs(), ngcNo, [](const CanvasPress&) {});
    ASSERT_EQ(ngcNo.size(), 3u);
    EXPECT_FALSE(ngcNo[0]);
    EXPECT_TRUE(ngcNo[1]);
    EXPECT_TRUE(ngcNo[2]);
}

TEST(DetailDeepSky, ObjectsAcrossZeroHoursAreMarkedWhereTheyStand)
{
    FixtureTables tables;
    tables.deepSky = {data::DeepSkyRecord{}, deepSkyObject("BEFORE", "359.0", "17.0"),
                      deepSkyObject("AFTER", "0.2", "17.0")};

    DrawnChart andromeda;  // RA -26..34
    andromeda.draw(detailWindowAround(4.0, 30.0), tables.inputs());
    // RA 359 counts as -1 here, 25 degrees above -26, which gives x = 525; in the Pegasus window
    // it keeps its value and AFTER is the one shifted, to 360.2.
    expectAt(*markerAfterLabel(andromeda.canvas, "BEFORE"), 900 - 25 * 15, 720 - 7 * 18);
    expectAt(*markerAfterLabel(andromeda.canvas, "AFTER"), 900 - 26.2 * 15, 720 - 7 * 18);

    DrawnChart pegasus;  // RA 300.5..360.5
    pegasus.draw(detailWindowAround(330.5, 17.0), tables.inputs());
    expectAt(*markerAfterLabel(pegasus.canvas, "BEFORE"), 900 - 58.5 * 15, 360);
    expectAt(*markerAfterLabel(pegasus.canvas, "AFTER"), 900 - 59.7 * 15, 360);
    expectAt(*pegasus.canvas.findText("AFTER"), 900 - 59.7 * 15, 360);
    // The hit box must follow the shifted marker, or a press on the visible marker would find
    // nothing.
    EXPECT_EQ(pegasus.ngcNo[2], enclosingPixelBox(markerAfterLabel(pegasus.canvas, "AFTER")->box));
}

TEST(DetailDeepSky, M52LandsOnCassiopeiasChart)
{
    DrawnChart chart;
    chart.draw(windowOf("Cassiopeia"), builtInInputs());
    const Item* m52 = markerAfterLabel(chart.canvas, "M52");
    ASSERT_NE(m52, nullptr);
    // RA 351.2 is 8.8 degrees below 0h in a window from -15 to 45.
    expectAt(*m52, 900 - 6.2 * 15, 720 - 21.6 * 18);
    EXPECT_GE(m52->box.x1, 0.0);
    EXPECT_LE(m52->box.x2, 900.0);
}

TEST(DetailDeepSky, EveryBuiltInObjectGetsAHitBox)
{
    DrawnChart chart;
    chart.draw(windowOf("Orion"), builtInInputs());
    ASSERT_EQ(chart.ngcNo.size(), 117u);
    EXPECT_FALSE(chart.ngcNo[0]);
    // Starts at 1 because row 0 stands for no object. Objects outside Orion's window count too,
    // which is why there are 116 markers on a single constellation's chart.
    for (std::size_t row = 1; row < chart.ngcNo.size(); ++row)
        EXPECT_TRUE(chart.ngcNo[row]) << "row " << row;
    EXPECT_EQ(chart.canvas.itemsOfKind(Kind::Marker).size(), 116u);
}

TEST(DetailDeepSky, PressOnM42ResolvesToItsRow)
{
    DrawnChart chart;
    chart.draw(windowOf("Orion"), builtInInputs());
    // Checks that the markers lie wholly on the canvas, where they can be pressed. The null check
    // for M42 also covers its use after the loop.
    for (std::string_view designation : {"M42", "NGC2024"}) {
        const Item* marker = markerAfterLabel(chart.canvas, designation);
        ASSERT_NE(marker, nullptr) << designation;
        EXPECT_TRUE(marker->box.x1 >= 0 && marker->box.x2 <= 900 && marker->box.y1 >= 0 &&
                    marker->box.y2 <= 720)
            << designation;
    }

    const Item* m42 = markerAfterLabel(chart.canvas, "M42");
    const double x = (m42->box.x1 + m42->box.x2) / 2;
    const double y = (m42->box.y1 + m42->box.y2) / 2;
    ASSERT_TRUE(chart.canvas.press(x, y));
    ASSERT_EQ(chart.presses.size(), 1u);
    // Converting to int drops less than a pixel, while the centre is 3 pixels from the marker's
    // edges, so the point stays inside the hit box.
    const std::optional<int> row =
        resolveHit(chart.ngcNo, static_cast<int>(chart.presses[0].x), static_cast<int>(chart.presses[0].y));
    ASSERT_TRUE(row);
    // Checked against a lookup in the table and against the literal 42, so a change in the order
    // of the built-in rows is noticed as well.
    EXPECT_EQ(*row, static_cast<int>(testing::deepSkyRowOf(data::ngcTable(), "M42")));
    EXPECT_EQ(*row, 42);
}

TEST(DetailDeepSky, APositionThatIsNotANumberStopsTheChartThere)
{
    FixtureTables tables;
    // "8x.0" starts with a digit, so a parser that stopped at the first bad character would read
    // it as 8; the whole text has to be a number. The good rows on both sides show how far the
    // drawing got.
    tables.deepSky = {data::DeepSkyRecord{}, deepSkyObject("M42", "83.8", "-5.9"),
                      deepSkyObject("BAD", "8x.0", "1.0"), deepSkyObject("M43", "83.9", "-5.3")};
    DrawnChart chart;
    EXPECT_THROW(chart.draw(detailWindowAround(80.0, 3.0), tables.inputs()), std::invalid_argument);
    EXPECT_EQ(chart.canvas.itemsOfKind(Kind::Line).size(), 10u);  // the grid stays
    EXPECT_NE(markerAfterLabel(chart.canvas, "M42"), nullptr);
    EXPECT_EQ(chart.canvas.findText("M43"), nullptr);
    // Row 1 was finished before the exception and keeps its box; row 3 was never reached. Nothing
    // already drawn or stored is undone.
    EXPECT_TRUE(chart.ngcNo[1]);
    EXPECT_FALSE(chart.ngcNo[3]);
}

// --- Layer order --------------------------------------------------------------------------

TEST(DetailChart, DrawsItsLayersBottomUp)
{
    FixtureTables tables;
    // One row per layer is enough, and a single deep-sky object matters: a second would repeat
    // designation and marker and lengthen the expected list.
    tables.constellations = {data::ConstellationRow{},
                             data::ConstellationRow{60, "Ori", "Orion", "オリオン", 80, 3}};
    tables.stars = {data::CatalogueStar{0.5, 88.79, 7.41}};
    tables.lines = {data::ConstellationLine{}, data::ConstellationLine{60, 88.79, 7.41, 81.28, 6.35}};
    tables.starNames = {data::StarNameRow{}, data::StarNameRow{"ベテルギウス", 88.79, 7.41}};
    tables.deepSky = {data::DeepSkyRecord{}, deepSkyObject("M42", "83.8", "-5.9")};
    DrawnChart chart;
    chart.draw(detailWindowAround(80.0, 3.0), tables.inputs());

    // Names the layer an item belongs to, from its kind first and then from width, colour or point
    // size. Texts leave the switch and are sorted out below it.
    auto signature = [](const Item& item) {
        switch (item.kind) {
        case Kind::Oval: return std::string("star");
        case Kind::Marker: return std::string("marker");
        case Kind::Polygon: return std::string("polygon");
        case Kind::Line: return std::string(item.width == 0.0 ? "figure" : "grid");
        case Kind::Text: break;
        }
        if (item.colour == Colour::Gray)
            return std::string("constellation");
        if (item.colour == Colour::Blue)
            return std::string("designation");
        return std::string(item.pointSize == 8 ? "name" : "gridlabel");
    };
    std::vector<std::string> layers;
    // Runs of items from the same layer collapse into one entry, so the list shows the order of
    // layers and not the number of items. Grid and gridlabel still appear twice, as the RA lines
    // and labels are finished before the Dec lines begin.
    for (const Item& item : chart.canvas.items())
        if (layers.empty() || layers.back() != signature(item))
            layers.push_back(signature(item));
    EXPECT_EQ(layers, (std::vector<std::string>{"constellation", "grid", "gridlabel", "grid", "gridlabel",
                                                "star", "figure", "name", "designation", "marker"}));
}

}  // namespace
}  // namespace lumivex::charts
