// The true-shape chart through the session as the window drives it, and the
// plain chart's mends for moved, zoomed and searched charts, on the bundled
// catalogue.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "charts/stereographic_projection.h"
#include "charts/true_shape_window.h"
#include "session/chart_session.h"
#include "support/recording_canvas.h"

namespace lumivex::session {
namespace {

using testing::RecordingCanvas;
using Item = RecordingCanvas::Item;
using Kind = RecordingCanvas::Kind;

constexpr double kPixelTolerance = 1e-6;
constexpr int kGridLabelPointSize = 10;
constexpr double kPolarisRaDeg = 37.9545833333333;
constexpr double kPolarisDecDeg = 89.2641111111111;

class BundledSession : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(session.loadCatalogue(LUMIVEX_RUNTIME_DIR "/Hip.csv").loaded); }

    int rowOf(std::string_view latinName) const
    {
        const auto table = session.inputs().constellationNameTbl;
        for (std::size_t row = 1; row < table.size(); ++row)
            if (table[row].latinName == latinName)
                return static_cast<int>(row);
        return 0;
    }

    void openConstellation(std::string_view latinName)
    {
        const data::ConstellationRow& label = session.constellation(rowOf(latinName));
        session.drawDetail(
            canvas, label.labelRaDeg, label.labelDecDeg,
            [this](const charts::CanvasPress& p) { pressedRow = session.deepSkyObjectAt(p); },
            rowOf(latinName));
    }

    std::optional<charts::CanvasPoint> drawnAt(double raDeg, double decDeg) const
    {
        return charts::stereographicPoint(charts::stereographicViewOf(session.shown().detailWindow),
                                          charts::skyVector(raDeg, decDeg));
    }

    std::vector<const Item*> gridLabels() const
    {
        std::vector<const Item*> labels;
        for (const Item* text : canvas.itemsOfKind(Kind::Text))
            if (text->colour == charts::Colour::Black && text->pointSize == kGridLabelPointSize)
                labels.push_back(text);
        return labels;
    }

    int starDots() const
    {
        int dots = 0;
        for (const Item* oval : canvas.itemsOfKind(Kind::Oval))
            dots += oval->oval.fill == charts::Colour::Black ? 1 : 0;
        return dots;
    }

    ChartSession session;
    RecordingCanvas canvas;
    std::optional<int> pressedRow;
};

// A drag carries the sky at the centre by the drag, step by step over the
// pole, without the chart flipping: Polaris never jumps.
TEST_F(BundledSession, DraggingTurnsTheSkyOverThePoleWithoutAJump)
{
    session.setTrueShape(true);
    openConstellation("Ursa Minor");
    ASSERT_EQ(session.shown().detailWindow.projection, charts::DetailProjection::TrueShape);
    double highestDecDeg = -90.0;
    std::optional<charts::CanvasPoint> polaris = drawnAt(kPolarisRaDeg, kPolarisDecDeg);
    ASSERT_TRUE(polaris.has_value());
    constexpr double kStepPx = 20.0;
    for (int step = 0; step < 60; ++step) {
        const charts::DetailWindow before = session.shown().detailWindow;
        const charts::SkyVector centre = before.frame.centre;
        ASSERT_TRUE(session.dragDetail(canvas, 0.0, kStepPx));
        const std::optional<charts::CanvasPoint> wasCentre =
            charts::stereographicPoint(charts::stereographicViewOf(session.shown().detailWindow), centre);
        ASSERT_TRUE(wasCentre.has_value());
        EXPECT_NEAR(wasCentre->x, 450.0, kPixelTolerance);
        EXPECT_NEAR(wasCentre->y, 360.0 + kStepPx, kPixelTolerance);
        const std::optional<charts::CanvasPoint> now = drawnAt(kPolarisRaDeg, kPolarisDecDeg);
        ASSERT_TRUE(now.has_value());
        EXPECT_LT(std::hypot(now->x - polaris->x, now->y - polaris->y), 2.0 * kStepPx) << step;
        polaris = now;
        highestDecDeg = std::max(highestDecDeg, session.shown().detailWindow.decPos);
    }
    EXPECT_GT(highestDecDeg, 89.0);
    // Twelve hundred pixels at 15 per degree: 80 degrees, from +75 over the
    // pole to +25 on the far side.
    EXPECT_NEAR(session.shown().detailWindow.decPos, 25.0, 1.0);
    EXPECT_NEAR(std::remainder(session.shown().detailWindow.raPos - 70.0, 360.0), 0.0, 1.0);

    ASSERT_TRUE(session.returnDetailHome(canvas));
    EXPECT_EQ(session.shown().detailWindow.raPos, 250.0);
    EXPECT_EQ(session.shown().detailWindow.decPos, 75.0);
}

TEST_F(BundledSession, TheWheelZoomsAboutThePointer)
{
    session.setTrueShape(true);
    openConstellation("Cassiopeia");
    const charts::StereographicView before = charts::stereographicViewOf(session.shown().detailWindow);
    const charts::SkyVector held = charts::stereographicSkyVector(before, 700.0, 150.0);
    ASSERT_TRUE(session.zoomDetail(canvas, 2.0, 700.0, 150.0));
    EXPECT_EQ(session.shown().detailWindow.scale, 2.0);
    const std::optional<charts::CanvasPoint> after =
        charts::stereographicPoint(charts::stereographicViewOf(session.shown().detailWindow), held);
    ASSERT_TRUE(after.has_value());
    EXPECT_NEAR(after->x, 700.0, kPixelTolerance);
    EXPECT_NEAR(after->y, 150.0, kPixelTolerance);
}

TEST_F(BundledSession, ADeepSkyMarkerAnswersWhereItIsDrawn)
{
    session.setTrueShape(true);
    openConstellation("Orion");
    const auto table = session.inputs().NGCTbl;
    int pressed = 0;
    for (std::size_t row = 1; row < table.size(); ++row) {
        if (std::string(table[row][data::DeepSkyRecord::Designation]) != "M42")
            continue;
        const std::optional<charts::CanvasPoint> at =
            drawnAt(std::stod(std::string(table[row][data::DeepSkyRecord::PlotRa])),
                    std::stod(std::string(table[row][data::DeepSkyRecord::PlotDec])));
        ASSERT_TRUE(at.has_value());
        ASSERT_TRUE(canvas.press(at->x + 3.0, at->y + 3.0));
        ASSERT_TRUE(pressedRow.has_value());
        EXPECT_EQ(*pressedRow, static_cast<int>(row));
        ++pressed;
    }
    EXPECT_EQ(pressed, 1);
}

// Turning the projection on shows the chart in true shape at once; off, the
// plain chart again, as a constellation press draws it.
TEST_F(BundledSession, TheChoiceTurnsTheChartShown)
{
    openConstellation("Cepheus");
    const std::vector<Item> plain = canvas.items();
    session.setTrueShape(true);
    session.redraw(canvas);
    EXPECT_EQ(session.shown().detailWindow.projection, charts::DetailProjection::TrueShape);
    EXPECT_EQ(session.shown().homeWindow.projection, charts::DetailProjection::TrueShape);
    session.setTrueShape(false);
    session.redraw(canvas);
    ASSERT_EQ(canvas.items().size(), plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        EXPECT_EQ(canvas.items()[i].box.x1, plain[i].box.x1);
        EXPECT_EQ(canvas.items()[i].box.y1, plain[i].box.y1);
        EXPECT_EQ(canvas.items()[i].text, plain[i].text);
    }
}

// Searching Polaris on the plain chart: the chart stops at the pole, names
// no declination past it and still rings Polaris.
// The label placer writes its labels from their top-left corner, which the
// charts' own texts never use.
TEST_F(BundledSession, TheTrueShapeChartsLabelsArePlacedEvenWithTheToggleOff)
{
    ASSERT_FALSE(session.tidyLabels());
    const auto placedLabels = [this] {
        return std::count_if(canvas.items().begin(), canvas.items().end(), [](const Item& item) {
            return item.kind == Kind::Text && item.anchor == charts::TextAnchor::TopLeft;
        });
    };
    openConstellation("Orion");
    EXPECT_EQ(placedLabels(), 0) << "the design's chart as designed";
    session.setTrueShape(true);
    canvas.deleteAll();
    openConstellation("Orion");
    EXPECT_GT(placedLabels(), 10);
}

TEST_F(BundledSession, APlainChartFoundNearThePoleStopsAtThePole)
{
    const SearchOutcome outcome = session.find(QStringLiteral("ポラリス"));
    ASSERT_TRUE(outcome.target.has_value());
    session.drawDetailAroundFound(canvas, *outcome.target, {});
    EXPECT_EQ(session.shown().detailWindow.decuPos, 90.0);
    for (const Item* label : gridLabels()) {
        if (label->text.find("゜") != std::string::npos) {
            EXPECT_LE(std::abs(std::stod(label->text)), 90.0) << label->text;
        }
    }
    bool ringed = false;
    for (const Item* oval : canvas.itemsOfKind(Kind::Oval)) {
        if (oval->oval.outline != charts::Colour::Red)
            continue;
        const double x = (oval->box.x1 + oval->box.x2) / 2.0;
        const double y = (oval->box.y1 + oval->box.y2) / 2.0;
        // 0.74 degree below the top edge, at 18 pixels per degree.
        EXPECT_NEAR(y, (90.0 - kPolarisDecDeg) * 18.0, 1e-6);
        EXPECT_NEAR(x, 450.0, 1e-6);
        ringed = true;
    }
    EXPECT_TRUE(ringed);
}

// After a drag the grid falls on round values (10 degrees and 30 minutes at
// the normal scale) across the whole canvas.
TEST_F(BundledSession, AMovedPlainChartsGridIsOnRoundValues)
{
    openConstellation("Orion");
    ASSERT_TRUE(session.dragDetail(canvas, 37.0, -23.0));
    std::vector<double> raLinesX;
    std::vector<double> decLinesY;
    for (const Item* line : canvas.itemsOfKind(Kind::Line)) {
        if (line->colour != charts::Colour::Gray || line->width != 1.0)
            continue;
        if (line->box.x1 == line->box.x2)
            raLinesX.push_back(line->box.x1);
        else if (line->box.y1 == line->box.y2)
            decLinesY.push_back(line->box.y1);
    }
    // 7.5 degrees of RA at 15 pixels each; 10 degrees of Dec at 18.
    ASSERT_GE(raLinesX.size(), 7u);
    ASSERT_GE(decLinesY.size(), 3u);
    std::sort(raLinesX.begin(), raLinesX.end());
    std::sort(decLinesY.begin(), decLinesY.end());
    EXPECT_LT(raLinesX.front(), 112.5);
    EXPECT_GT(raLinesX.back(), 900.0 - 112.5);
    EXPECT_LT(decLinesY.front(), 180.0);
    EXPECT_GT(decLinesY.back(), 720.0 - 180.0);
    for (const Item* label : gridLabels()) {
        if (label->text.find("゜") != std::string::npos) {
            EXPECT_EQ(std::fmod(std::stod(label->text), 10.0), 0.0) << label->text;
        } else {
            const std::string minutes = label->text.substr(label->text.find('h') + 1);
            EXPECT_TRUE(minutes == "0m" || minutes == "30m") << label->text;
        }
    }
}

// Zoomed out to half scale the chart shows four times the sky, with about
// as many dots as at the normal scale, not four times as many.
TEST_F(BundledSession, ZoomedOutTheDotsKeepTheirDensity)
{
    openConstellation("Orion");
    const int atNormalScale = starDots();
    ASSERT_TRUE(session.zoomDetail(canvas, 0.5, 450.0, 360.0));
    const int atHalfScale = starDots();
    EXPECT_GT(atHalfScale, atNormalScale * 0.6);
    EXPECT_LT(atHalfScale, atNormalScale * 1.6);
}

}  // namespace
}  // namespace lumivex::session
