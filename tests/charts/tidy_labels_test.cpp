/*
 * Holds the charts to readable names when labels are gathered first and placed afterwards. Most
 * tests draw a chart from the bundled model on a RecordingCanvas while a LabelSet collects its
 * names, let placeAndDrawLabels write them, and read the result back with placedLabelsOn. That
 * order matters: a chart given a label set leaves its names to the placing step. One test stops
 * before placement to look at the droppable flags, and the last passes no label set and finds the
 * names written directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "charts/chart_hit_boxes.h"
#include "charts/detail_chart.h"
#include "charts/label_placer.h"
#include "charts/overview_chart.h"
#include "charts/true_shape_window.h"
#include "data/sky_tables.h"
#include "support/bundled_chart_model.h"
#include "support/placed_labels.h"
#include "support/recording_canvas.h"

namespace lumivex::charts {
namespace {

using testing::PlacedLabels;
using testing::RecordingCanvas;

// Edges count as inside, so a label may touch the border of the area but not cross it.
bool insideArea(const Box& box, const Box& area)
{
    return area.x1 <= box.x1 && box.x2 <= area.x2 && area.y1 <= box.y1 && box.y2 <= area.y2;
}

// A multiset keeps repeats, so a name written twice differs from a name written once when the
// tests compare or count.
std::multiset<std::string> textsOf(const PlacedLabels& placed)
{
    std::multiset<std::string> texts;
    for (const testing::RecordedLabel& label : placed.labels)
        texts.insert(label.text);
    return texts;
}

TEST(TidyLabels, OnTheOverviewNoLabelCoversAnotherOrAMarkerAndEveryNameIsWritten)
{
    const ChartInputs& inputs = testing::bundledChartModel().inputs();
    ChartHitBoxes boxes = ChartHitBoxes::sizedFor(inputs);
    RecordingCanvas canvas;
    LabelSet labels;
    // The nullptr stands for the tonight overlay, so only the chart's own names are gathered.
    drawOverviewChart(canvas, disp_npole, inputs, boxes.overview(), {}, nullptr, &labels);
    placeAndDrawLabels(canvas, labels, kOverviewLabelArea);

    const PlacedLabels placed = testing::placedLabelsOn(canvas);
    // An empty string means no label covers anything; otherwise the failure message shows what was
    // returned.
    EXPECT_EQ(testing::firstCoveringLabel(placed), "");
    for (const testing::RecordedLabel& label : placed.labels)
        EXPECT_TRUE(insideArea(label.box, kOverviewLabelArea)) << label.text;

    // Every constellation name and featured object on the chart, none left out.
    std::multiset<std::string> expected;
    // Row 0 holds no constellation, so the count starts at 1. A name exactly on the southern limit
    // is still expected.
    for (std::size_t row = 1; row < inputs.constellationNameTbl.size(); ++row) {
        if (inputs.constellationNameTbl[row].labelDecDeg >= overview::southLimitDeg)
            expected.insert(std::string(inputs.constellationNameTbl[row].japaneseName));
    }
    for (std::size_t row = 1; row < inputs.MessierTbl.size(); ++row)
        expected.insert(std::string(inputs.MessierTbl[row][data::DeepSkyRecord::Designation]));
    // Comparing whole multisets catches a missing name, an unexpected one and a repeated one
    // alike.
    EXPECT_EQ(textsOf(placed), expected);
}

TEST(TidyLabels, OnEveryDetailChartNoLabelCoversAnotherOrAMarkerAndNoConstellationNameIsLeftOut)
{
    const ChartInputs& inputs = testing::bundledChartModel().inputs();
    // Without this check a shorter table would pass simply by having fewer charts to loop over.
    ASSERT_EQ(inputs.constellationNameTbl.size(), 90u);  // 89 charts, row 0 empty
    for (std::size_t row = 1; row < inputs.constellationNameTbl.size(); ++row) {
        const data::ConstellationRow& chart = inputs.constellationNameTbl[row];
        const DetailWindow window = detailWindowAround(chart.labelRaDeg, chart.labelDecDeg);
        // Canvas, hit boxes and label set are new for each chart, so nothing from the previous
        // chart can cover a label or be counted here.
        RecordingCanvas canvas;
        HitBoxTable ngcNo;
        LabelSet labels;
        drawDetailChart(canvas, window, inputs, ngcNo, {}, kDetailFaintestMagnitudeAtNormalScale, &labels);
        placeAndDrawLabels(canvas, labels, detailLabelArea(window));

        const PlacedLabels placed = testing::placedLabelsOn(canvas);
        const std::string chartName(chart.japaneseName);
        EXPECT_EQ(testing::firstCoveringLabel(placed), "") << chartName;
        for (const testing::RecordedLabel& label : placed.labels)
            EXPECT_TRUE(insideArea(label.box, detailLabelArea(window))) << chartName << ": " << label.text;

        const std::multiset<std::string> written = textsOf(placed);
        for (std::size_t other = 1; other < inputs.constellationNameTbl.size(); ++other) {
            const data::ConstellationRow& named = inputs.constellationNameTbl[other];
            // A chart also shows its neighbours' names, so the whole table is searched. Label
            // points on the window's border are not demanded.
            if (!strictlyInside(window, named.labelRaDeg, named.labelDecDeg))
                continue;
            // Detail charts write the longer form, such as オリオン座(Ori), where the overview writes
            // the Japanese name alone.
            const std::string label =
                std::string(named.japaneseName) + "座(" + std::string(named.abbreviation) + ")";
            // Exactly one: 0 would mean the name was left out, 2 that it was written twice.
            EXPECT_EQ(written.count(label), 1u) << chartName << ": " << label;
        }
    }
}

TEST(TidyLabels, OnEveryTrueShapeChartNoLabelCoversAnotherOrAMarker)
{
    const ChartInputs& inputs = testing::bundledChartModel().inputs();
    ASSERT_EQ(inputs.constellationNameTbl.size(), 90u);  // 89 charts, row 0 empty
    for (std::size_t row = 1; row < inputs.constellationNameTbl.size(); ++row) {
        const data::ConstellationRow& chart = inputs.constellationNameTbl[row];
        const DetailWindow window = trueShapeWindowForFigure(
            chart.labelRaDeg, chart.labelDecDeg, inputs.constellationLineTbl, static_cast<int>(row));
        // Guards the purpose of the test: with any other projection the checks below would say
        // nothing about true-shape charts.
        ASSERT_EQ(window.projection, DetailProjection::TrueShape);
        RecordingCanvas canvas;
        HitBoxTable ngcNo;
        LabelSet labels;
        // The faintest magnitude follows the window's scale here, unlike the fixed limit in the
        // test above.
        drawDetailChart(canvas, window, inputs, ngcNo, {},
                        detailFaintestMagnitude(window.scale, kDetailFaintestMagnitudeAtNormalScale),
                        &labels);
        placeAndDrawLabels(canvas, labels, detailLabelArea(window));

        const PlacedLabels placed = testing::placedLabelsOn(canvas);
        const std::string chartName(chart.japaneseName);
        // An empty chart would satisfy the covering and area checks without proving anything.
        EXPECT_FALSE(placed.labels.empty()) << chartName;
        EXPECT_EQ(testing::firstCoveringLabel(placed), "") << chartName;
        for (const testing::RecordedLabel& label : placed.labels)
            EXPECT_TRUE(insideArea(label.box, detailLabelArea(window))) << chartName << ": " << label.text;
        // The chart's own name is on it and is never left out.
        const std::string ownLabel =
            std::string(chart.japaneseName) + "座(" + std::string(chart.abbreviation) + ")";
        EXPECT_EQ(textsOf(placed).count(ownLabel), 1u) << chartName;
    }
}

// A label's text as the detail charts write it, and whether placement may leave it out.
struct DropRule {
    const char* text;
    bool droppable;
};

TEST(TidyLabels, OnlyNgcObjectsAndStarsFainterThanSecondAndAHalfMagnitudeMayBeLeftOut)
{
    // Magnitudes from the bundled catalogue: Megrez 3.32, Mira 6.47, Algol
    // 2.09, Betelgeuse 0.45.
    const DropRule rules[] = {
        {"オリオン座(Ori)", false},
        {"おおぐま座(UMa)", false},
        {"ベテルギウス", false},
        {"アルゴル", false},
        {"メグレズ", true},
        {"ミラ", true},
        {"M42", false},
        {"M81", false},
        {"NGC253", true},
    };
    const ChartInputs& inputs = testing::bundledChartModel().inputs();
    // Shared by all the charts on purpose: it gathers their labels for one search at the end.
    // Placement is never run, since the flags are set while drawing.
    LabelSet everyLabel;
    for (std::size_t row = 1; row < inputs.constellationNameTbl.size(); ++row) {
        const data::ConstellationRow& chart = inputs.constellationNameTbl[row];
        RecordingCanvas canvas;
        HitBoxTable ngcNo;
        drawDetailChart(canvas, detailWindowAround(chart.labelRaDeg, chart.labelDecDeg), inputs, ngcNo, {},
                        kDetailFaintestMagnitudeAtNormalScale, &everyLabel);
    }
    for (const DropRule& rule : rules) {
        int seen = 0;
        // The same name can appear on several charts, and every copy must carry the same flag.
        // Algol at 2.09 is brighter than 2.5 and must stay; Megrez at 3.32 is fainter and may go.
        for (const ChartLabel& label : everyLabel.labels()) {
            if (label.text != rule.text)
                continue;
            ++seen;
            EXPECT_EQ(label.droppable, rule.droppable) << rule.text;
        }
        // A name that matched no label would otherwise pass unchecked.
        EXPECT_GT(seen, 0) << rule.text;
    }
}

TEST(TidyLabels, WithoutALabelSetTheChartsWriteTheirNamesWhereTheyAlwaysHave)
{
    const ChartInputs& inputs = testing::bundledChartModel().inputs();
    ChartHitBoxes boxes = ChartHitBoxes::sizedFor(inputs);
    RecordingCanvas plain;
    drawOverviewChart(plain, disp_npole, inputs, boxes.overview(), {});
    // Names written directly do not count as placed labels, so this list is empty although the
    // names are on the canvas.
    EXPECT_TRUE(testing::placedLabelsOn(plain).labels.empty());
    // Orion's name centred on its label point (80, 3), the overview's (165.80, 394.24).
    const RecordingCanvas::Item* orion = plain.findText("オリオン");
    ASSERT_NE(orion, nullptr);
    EXPECT_EQ(orion->anchor, TextAnchor::Center);
    // A centred text's x1 and y1 hold its anchor point. Orion is 90 - 3 = 87 degrees from the
    // pole, 197.2 px, at canvas angle 80 + 90 = 170 degrees: 194.20 px left of 360 and 34.24 px
    // below it.
    EXPECT_NEAR(orion->box.x1, 165.80, 0.01);
    EXPECT_NEAR(orion->box.y1, 394.24, 0.01);
}

}  // namespace
}  // namespace lumivex::charts
