/*
 * Draws each page of the atlas into an image and fails when a label's box overlaps another label's
 * box or a marker's. A forwarding canvas stands between the chart code and the painter canvas: it
 * passes each call on, and notes the boxes of top-left texts and of markers as they are drawn.
 * Once a page is finished the test compares the noted boxes, so it judges geometry and not pixels.
 * The whole run is made once for each of the two projections.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <string>
#include <vector>

#include "charts/chart_choice.h"
#include "render/chart_page.h"
#include "render/painter_canvas.h"
#include "render_fixtures.h"

namespace lumivex::render {
namespace {

// Draws through a painter canvas and keeps, as that canvas boxes them, the
// texts the label placer wrote (at their top-left corner, which the charts'
// own texts never use) and the markers.
class LabelWatchingCanvas final : public charts::ChartCanvas {
public:
    explicit LabelWatchingCanvas(PainterCanvas& painted) : painted_(painted) {}

    struct Label {
        std::string text;
        charts::PixelBox box;
    };

    charts::ItemId addOval(const charts::Box& box, const charts::OvalStyle& style) override
    {
        return painted_.addOval(box, style);
    }
    charts::ItemId addLine(double x1, double y1, double x2, double y2, charts::Colour colour,
                           double width) override
    {
        return painted_.addLine(x1, y1, x2, y2, colour, width);
    }
    charts::ItemId addText(double x, double y, std::string_view utf8Text, charts::Colour colour,
                           int pointSize, charts::TextAnchor anchor) override
    {
        const charts::ItemId id = painted_.addText(x, y, utf8Text, colour, pointSize, anchor);
        // The anchor is all that tells a placed label from a chart's own text here; a chart text
        // drawn at TopLeft would be taken for a label and compared as one.
        if (anchor == charts::TextAnchor::TopLeft)
            labels.push_back(Label{std::string(utf8Text), painted_.boundingBox(id)});
        return id;
    }
    charts::ItemId addMarker(const charts::Box& box, charts::Colour fill,
                             charts::PressHandler onPress) override
    {
        const charts::ItemId id = painted_.addMarker(box, fill, std::move(onPress));
        markers.push_back(painted_.boundingBox(id));
        return id;
    }
    charts::ItemId addPolygon(std::span<const charts::CanvasPoint> points,
                              const charts::ShadeStyle& style) override
    {
        return painted_.addPolygon(points, style);
    }
    charts::PixelBox boundingBox(charts::ItemId item) const override { return painted_.boundingBox(item); }
    charts::TextSize textSize(std::string_view utf8Text, int pointSize) override
    {
        return painted_.textSize(utf8Text, pointSize);
    }
    void deleteAll() override { painted_.deleteAll(); }

    std::vector<Label> labels;
    std::vector<charts::PixelBox> markers;

private:
    // Not owned: the painter canvas must outlive this one, which the test ensures by declaring it
    // first.
    PainterCanvas& painted_;
};

// Whole-pixel boxes whose insides meet; boxes that share only an edge
// column or row do not.
bool insidesMeet(const charts::PixelBox& a, const charts::PixelBox& b)
{
    // The comparisons are strict so that neighbours may touch: x ranges 0 to 10 and 10 to 20 come
    // down to 10 < 10, which is false.
    return a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2;
}

// Every page of the atlas (the overview, then each constellation's detail
// chart) as paper draws it, with the chart font's own metrics, in either
// projection.
class TidyPageLabels : public ::testing::TestWithParam<charts::DetailProjection> {};

TEST_P(TidyPageLabels, OnEveryAtlasPageNoLabelCoversAnotherOrAMarker)
{
    const charts::ChartInputs& inputs = testing::bundledChartInputs();
    // Row 0 stands for the overview, so the loop starts there and not at the first constellation.
    for (int row = 0; row < static_cast<int>(inputs.constellationNameTbl.size()); ++row) {
        const charts::ChartChoice choice{row, GetParam()};
        const std::string page = charts::chartTitle(choice, inputs.constellationNameTbl);
        const QSizeF sizePx = chartCanvasSizePx(choice);
        QImage image(sizePx.toSize(), QImage::Format_RGB32);
        // A new QImage's pixels are undefined until it is filled.
        image.fill(Qt::white);
        QPainter painter(&image);
        PainterCanvas painted(painter, Palette::Print);
        LabelWatchingCanvas canvas(painted);
        drawChartOn(canvas, choice, inputs);
        painter.end();

        // Without labels the loops below would compare nothing and pass. A failure here ends the
        // test at this page, whereas overlaps are reported and the run goes on.
        ASSERT_FALSE(canvas.labels.empty()) << page;
        for (std::size_t i = 0; i < canvas.labels.size(); ++i) {
            const LabelWatchingCanvas::Label& label = canvas.labels[i];
            // Starting after i takes each pair once and keeps a label from being compared with
            // itself, which would count as an overlap.
            for (std::size_t j = i + 1; j < canvas.labels.size(); ++j)
                EXPECT_FALSE(insidesMeet(label.box, canvas.labels[j].box))
                    << page << ": 「" << label.text << "」 covers 「" << canvas.labels[j].text << "」";
            for (const charts::PixelBox& marker : canvas.markers)
                EXPECT_FALSE(insidesMeet(label.box, marker))
                    << page << ": 「" << label.text << "」 covers a marker at " << marker.x1 << ", "
                    << marker.y1;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothProjections, TidyPageLabels,
                         ::testing::Values(charts::DetailProjection::Plain,
                                           charts::DetailProjection::TrueShape));

}  // namespace
}  // namespace lumivex::render
