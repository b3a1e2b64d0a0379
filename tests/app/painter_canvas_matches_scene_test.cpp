/*
 * Runs each of four drawing functions twice, once into a SceneCanvas and once into a PainterCanvas
 * that paints on a QImage of the same size, then compares the bounding boxes of the items. The
 * functions share the signature Drawing, so one parameterised test body serves them. Boxes are
 * paired by item id, which relies on both canvases numbering their items from 0 in the order
 * drawn.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "app/scene_canvas.h"
#include "charts/chart_choice.h"
#include "charts/chart_hit_boxes.h"
#include "charts/detail_chart.h"
#include "charts/overview_chart.h"
#include "charts/overview_legend.h"
#include "render/chart_by_name.h"
#include "render/painter_canvas.h"
#include "support/bundled_chart_model.h"
#include "support/case_name.h"

namespace lumivex::app {
namespace {

// A printed chart must be the chart on screen: the painter canvas and the
// window's canvas are handed the same drawing, and every item must land on
// the same whole pixels, texts included (fonts, anchors, line layout).
const charts::ChartInputs& bundledInputs()
{
    return testing::bundledChartModel().inputs();
}

using Drawing = void (*)(charts::ChartCanvas&);

void drawOverview(charts::ChartCanvas& canvas)
{
    // Made afresh in each call, so what the run on one canvas records cannot reach the run on the
    // other.
    charts::ChartHitBoxes boxes = charts::ChartHitBoxes::sizedFor(bundledInputs());
    charts::drawOverviewChart(canvas, charts::disp_npole, bundledInputs(), boxes.overview(), {});
}

void drawOrion(charts::ChartCanvas& canvas)
{
    const auto table = data::constellationNameTable();
    const data::ConstellationRow& orion =
        table[static_cast<std::size_t>(render::chartForName("Orion").chart->constellationRow)];
    charts::HitBoxTable deepSky;
    charts::drawDetailChart(canvas, charts::detailWindowAround(orion.labelRaDeg, orion.labelDecDeg),
                            bundledInputs(), deepSky, {});
}

void drawDetailLegend(charts::ChartCanvas& canvas)
{
    charts::drawDetailLegend(canvas);
}

void drawOverviewLegend(charts::ChartCanvas& canvas)
{
    charts::drawOverviewLegend(canvas);
}

struct DrawingCase {
    const char* name;
    Drawing draw;
    int widthPx;
    int heightPx;
};

class PainterCanvasAgainstScene : public ::testing::TestWithParam<DrawingCase> {};

TEST_P(PainterCanvasAgainstScene, GivesEveryItemTheSameBoundingBox)
{
    const DrawingCase& c = GetParam();
    SceneCanvas scene(c.widthPx, c.heightPx);
    c.draw(scene);

    QImage page(c.widthPx, c.heightPx, QImage::Format_RGB32);
    page.fill(Qt::white);
    // Locals are destroyed in reverse order: the canvas goes before the painter it uses, and the
    // painter before the image it is active on.
    QPainter painter(&page);
    render::PainterCanvas printed(painter, render::Palette::Print);
    c.draw(printed);

    // Two empty canvases would agree on everything, so an empty drawing has to fail here.
    ASSERT_GT(scene.itemCount(), 0);
    // The loop asks both canvases for each id below the scene's count, so unequal counts must end
    // the test first.
    ASSERT_EQ(printed.itemCount(), scene.itemCount());
    int mismatches = 0;
    for (charts::ItemId id = 0; id < scene.itemCount(); ++id) {
        if (printed.boundingBox(id) == scene.boundingBox(id))
            continue;
        // Only the first five mismatches are spelled out. With 12 of them there are five messages,
        // and the final check reports 12.
        if (++mismatches <= 5) {
            const charts::PixelBox s = scene.boundingBox(id);
            const charts::PixelBox p = printed.boundingBox(id);
            ADD_FAILURE() << "item " << id << ": scene " << s.x1 << "," << s.y1 << "-" << s.x2 << "," << s.y2
                          << " printed " << p.x1 << "," << p.y1 << "-" << p.x2 << "," << p.y2;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

INSTANTIATE_TEST_SUITE_P(Charts, PainterCanvasAgainstScene,
                         ::testing::Values(DrawingCase{"Overview", drawOverview, 1020, 720},
                                           DrawingCase{"Orion", drawOrion, 900, 720},
                                           DrawingCase{"OverviewLegend", drawOverviewLegend, 170, 130},
                                           DrawingCase{"DetailLegend", drawDetailLegend, 170, 180}),
                         lumivex::testing::CaseName{});

}  // namespace
}  // namespace lumivex::app
