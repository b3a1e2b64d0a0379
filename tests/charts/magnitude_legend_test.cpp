#include "charts/magnitude_legend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "charts/canvas_geometry.h"
#include "charts/detail_chart.h"
#include "charts/overview_legend.h"
#include "data/size_classes.h"
#include "support/case_name.h"
#include "support/recording_canvas.h"

// Both magnitude legends, checked against what a reader of the chart needs from them rather
// than against a copy of their rows: every size class of the chart's table once, brightest
// first, a dot the chart would draw for it (or a little larger), and rows that fit the canvas.
namespace lumivex::charts {
namespace {

using testing::RecordingCanvas;
using LegendItem = RecordingCanvas::Item;
using LegendItemKind = RecordingCanvas::Kind;

// Where the legend's columns stand, as magnitude_legend.h promises.
constexpr double kLegendDotColumnPx = 2.0;
constexpr double kLegendTextColumnPx = 22.0;
// The first dot's top and the step from one dot's top to the next.
constexpr double kLegendFirstDotTopPx = 10.0;
constexpr double kLegendRowPitchPx = 16.0;
constexpr std::string_view kMagnitudeSuffix = "等星";

struct LegendCase {
    const char* name;
    void (*draw)(ChartCanvas&);
    std::span<const data::SizeClass> (*sizeClasses)();  // the table the chart beside it draws with
    CanvasSize canvas;
    LegendOrder order;
    // How much larger than the chart's dot a legend dot may be.
    int fewestExtraPx;
    int mostExtraPx;
};

void PrintTo(const LegendCase& c, std::ostream* out)
{
    *out << c.name;
}

struct DrawnLegendRow {
    const LegendItem* dot = nullptr;
    const LegendItem* text = nullptr;
};

// Pairs each dot with its text, following the order the legend promises to draw them in.
std::vector<DrawnLegendRow> drawnLegendRows(const RecordingCanvas& canvas, LegendOrder order)
{
    const std::vector<LegendItem>& items = canvas.items();
    const std::size_t rowCount = items.size() / 2;
    std::vector<DrawnLegendRow> rows(rowCount);
    for (std::size_t row = 0; row < rowCount; ++row) {
        const bool dotsFirst = order == LegendOrder::DotsThenTexts;
        rows[row].dot = &items[dotsFirst ? row : 2 * row];
        rows[row].text = &items[dotsFirst ? rowCount + row : 2 * row + 1];
    }
    return rows;
}

// The whole magnitude a label such as "-1等星" names; empty when it names none.
std::optional<int> labelledMagnitude(std::string_view label)
{
    if (!label.ends_with(kMagnitudeSuffix))
        return std::nullopt;
    const std::string_view number = label.substr(0, label.size() - kMagnitudeSuffix.size());
    int magnitude = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), magnitude);
    if (error != std::errc{} || end != number.data() + number.size())
        return std::nullopt;
    return magnitude;
}

double diameterOf(const LegendItem& dot)
{
    return dot.box.x2 - dot.box.x1;
}

class MagnitudeLegendTest : public ::testing::TestWithParam<LegendCase> {
protected:
    void SetUp() override
    {
        GetParam().draw(canvas);
        // Row 0 of a size-class table is empty; the classes start at row 1.
        sizeClasses = GetParam().sizeClasses().subspan(1);
        ASSERT_EQ(canvas.items().size(), 2 * sizeClasses.size());
        rows = drawnLegendRows(canvas, GetParam().order);
    }

    RecordingCanvas canvas;
    std::span<const data::SizeClass> sizeClasses;
    std::vector<DrawnLegendRow> rows;
};

TEST_P(MagnitudeLegendTest, DrawsItsDotsAndTextsInTheOrderItPromises)
{
    for (const DrawnLegendRow& row : rows) {
        EXPECT_EQ(row.dot->kind, LegendItemKind::Oval) << row.text->text;
        EXPECT_EQ(row.text->kind, LegendItemKind::Text) << row.text->text;
    }
}

TEST_P(MagnitudeLegendTest, NamesEverySizeClassOnceBrightestFirst)
{
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const data::SizeClass& sizeClass = sizeClasses[i];
        SCOPED_TRACE(sizeClass.band);
        EXPECT_EQ(rows[i].text->text, std::to_string(sizeClass.code) + std::string(kMagnitudeSuffix));

        // The magnitude a label names falls inside the band of the class it stands for.
        const std::optional<int> magnitude = labelledMagnitude(rows[i].text->text);
        ASSERT_TRUE(magnitude) << rows[i].text->text;
        EXPECT_EQ(data::sizeClassRow(GetParam().sizeClasses(), *magnitude), static_cast<int>(i) + 1);
    }
}

TEST_P(MagnitudeLegendTest, EachDotIsTheChartsDotForItsClassOrALittleLarger)
{
    const std::span<const data::SizeClass> table = GetParam().sizeClasses();
    std::vector<double> legendPx;
    std::vector<int> chartPx;
    for (const DrawnLegendRow& row : rows) {
        SCOPED_TRACE(row.text->text);
        const std::optional<int> magnitude = labelledMagnitude(row.text->text);
        ASSERT_TRUE(magnitude);
        const std::optional<int> chartDotPx = data::dotDiameterPx(table, *magnitude);
        ASSERT_TRUE(chartDotPx);
        const double diameterPx = diameterOf(*row.dot);

        EXPECT_DOUBLE_EQ(row.dot->box.y2 - row.dot->box.y1, diameterPx) << "a circle, not an ellipse";
        // An even diameter puts the centre, where the text stands, on a whole pixel.
        EXPECT_EQ(static_cast<int>(diameterPx) % 2, 0) << diameterPx;
        EXPECT_DOUBLE_EQ(diameterPx, static_cast<int>(diameterPx));
        EXPECT_GE(diameterPx, *chartDotPx + GetParam().fewestExtraPx);
        EXPECT_LE(diameterPx, *chartDotPx + GetParam().mostExtraPx);
        legendPx.push_back(diameterPx);
        chartPx.push_back(*chartDotPx);
    }
    // Fainter classes never get a larger dot, and two classes share a legend dot exactly
    // when they share a dot on the chart.
    for (std::size_t i = 1; i < legendPx.size(); ++i) {
        SCOPED_TRACE(rows[i].text->text);
        EXPECT_LE(legendPx[i], legendPx[i - 1]);
        EXPECT_EQ(legendPx[i] == legendPx[i - 1], chartPx[i] == chartPx[i - 1]);
    }
}

TEST_P(MagnitudeLegendTest, RowsStepDownTheCanvasWithoutTouching)
{
    const CanvasSize size = GetParam().canvas;
    double widestDotPx = 0.0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const LegendItem& dot = *rows[i].dot;
        const LegendItem& text = *rows[i].text;
        SCOPED_TRACE(text.text);
        EXPECT_DOUBLE_EQ(dot.box.x1, kLegendDotColumnPx);
        EXPECT_DOUBLE_EQ(dot.box.y1, kLegendFirstDotTopPx + kLegendRowPitchPx * static_cast<double>(i));
        EXPECT_GE(dot.box.y1, 0.0);
        EXPECT_LE(dot.box.x2, size.widthPx);
        EXPECT_LE(dot.box.y2, size.heightPx);
        if (i + 1 < rows.size()) {
            EXPECT_LT(dot.box.y2, rows[i + 1].dot->box.y1) << "touches the next dot";
        }

        EXPECT_DOUBLE_EQ(text.box.x1, kLegendTextColumnPx);
        EXPECT_GT(text.box.y1, 0.0);
        EXPECT_LT(text.box.y1, size.heightPx);
        widestDotPx = std::max(widestDotPx, dot.box.x2);
    }
    EXPECT_LT(widestDotPx, kLegendTextColumnPx) << "a dot reaches into the texts";
}

TEST_P(MagnitudeLegendTest, EachTextStandsLevelWithTheCentreOfItsDot)
{
    for (const DrawnLegendRow& row : rows)
        EXPECT_DOUBLE_EQ(row.text->box.y1, (row.dot->box.y1 + row.dot->box.y2) / 2) << row.text->text;
}

TEST_P(MagnitudeLegendTest, BlackDotsWithoutOutlineAndBlackTextsInTheDefaultFont)
{
    for (const DrawnLegendRow& row : rows) {
        SCOPED_TRACE(row.text->text);
        EXPECT_EQ(row.dot->oval.fill, Colour::Black);
        EXPECT_EQ(row.dot->oval.outline, Colour::None);
        EXPECT_EQ(row.text->colour, Colour::Black);
        EXPECT_EQ(row.text->anchor, TextAnchor::West);
        EXPECT_EQ(row.text->pointSize, 0);
    }
}

// The overview's legend draws its circles a little larger than the chart's dots; the detail
// legend's dots are the chart's own.
INSTANTIATE_TEST_SUITE_P(Legends, MagnitudeLegendTest,
                         ::testing::Values(LegendCase{"Overview", drawOverviewLegend, data::magTable,
                                                      kOverviewLegendCanvas, LegendOrder::DotsThenTexts, 1,
                                                      2},
                                           LegendCase{"Detail", drawDetailLegend, data::mag093Table,
                                                      kDetailLegendCanvas, LegendOrder::RowByRow, 0, 0}),
                         testing::CaseName());

}  // namespace
}  // namespace lumivex::charts
