// Every constellation line of every detail chart is drawn as the short arc
// between its two stars: no line may run the long way round the sky.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "charts/detail_chart.h"
#include "support/case_name.h"
#include "support/recording_canvas.h"

namespace lumivex::charts {
namespace {

using testing::RecordingCanvas;
using Item = RecordingCanvas::Item;
using Kind = RecordingCanvas::Kind;

// The detail canvas is 900 x 720 pixels over 60 x 40 degrees, the RA bound
// raPos + 30 at its left edge and decPos + 20 at its top.
constexpr double kPxPerDegRa = 900.0 / 60.0;
constexpr double kPxPerDegDec = 720.0 / 40.0;
constexpr double kSameDegTolerance = 1e-6;
constexpr double kSamePxTolerance = 1e-6;

struct ChartCase {
    std::string name;
    std::size_t row = 0;  // of the constellation table
};

std::ostream& operator<<(std::ostream& out, const ChartCase& c)
{
    return out << c.name;
}

// One case per constellation row, named after it; the second half of a
// figure with a shared Latin name carries its number.
std::vector<ChartCase> everyChart()
{
    std::vector<ChartCase> cases;
    std::set<std::string> used;
    const std::span<const data::ConstellationRow> table = data::constellationNameTable();
    for (std::size_t row = 1; row < table.size(); ++row) {
        std::string name;
        for (char c : table[row].latinName)
            if (c != ' ')
                name += c;
        if (!used.insert(name).second)
            name += std::to_string(table[row].number);
        cases.push_back(ChartCase{name, row});
    }
    return cases;
}

// The shorter way round from ra1 to ra2, in degrees, -180 .. 180.
double shortArcRaDeg(double ra1Deg, double ra2Deg)
{
    return std::remainder(ra2Deg - ra1Deg, 360.0);
}

bool sameRaOnTheSky(double aDeg, double bDeg)
{
    return std::abs(shortArcRaDeg(aDeg, bDeg)) < kSameDegTolerance;
}

struct SkyEnd {
    double raDeg;
    double decDeg;
};

// Where a canvas point of the chart around (raPos, decPos) stands on the sky.
SkyEnd skyAt(double raPos, double decPos, double xPx, double yPx)
{
    return SkyEnd{raPos + 30.0 - xPx / kPxPerDegRa, decPos + 20.0 - yPx / kPxPerDegDec};
}

bool drawsSegment(SkyEnd from, SkyEnd to, const data::ConstellationLine& segment)
{
    return std::abs(from.decDeg - segment.dec1Deg) < kSameDegTolerance &&
           std::abs(to.decDeg - segment.dec2Deg) < kSameDegTolerance &&
           sameRaOnTheSky(from.raDeg, segment.ra1Deg) && sameRaOnTheSky(to.raDeg, segment.ra2Deg);
}

class DetailLineLengthsTest : public ::testing::TestWithParam<ChartCase> {};

TEST_P(DetailLineLengthsTest, EveryLineIsTheShortArcOfATableSegment)
{
    const data::ConstellationRow& constellation = data::constellationNameTable()[GetParam().row];
    const DetailWindow window = detailWindowAround(constellation.labelRaDeg, constellation.labelDecDeg);
    const ChartInputs inputs{.constellationNameTbl = data::constellationNameTable(),
                             .constellationLineTbl = data::constellationLineTable(),
                             .MessierTbl = data::messierTable(),
                             .NGCTbl = data::ngcTable(),
                             .starNameTbl = data::starNameTable(),
                             .stars = {}};
    RecordingCanvas canvas;
    HitBoxTable ngcNo(117);
    drawDetailChart(canvas, window, inputs, ngcNo, [](const CanvasPress&) {});

    const std::span<const data::ConstellationLine> segments = data::constellationLineTable();
    int figureLines = 0;
    for (const Item* line : canvas.itemsOfKind(Kind::Line)) {
        if (line->width != 0.0)
            continue;  // the grid
        ++figureLines;
        const SkyEnd from =
            skyAt(constellation.labelRaDeg, constellation.labelDecDeg, line->box.x1, line->box.y1);
        const SkyEnd to =
            skyAt(constellation.labelRaDeg, constellation.labelDecDeg, line->box.x2, line->box.y2);
        const data::ConstellationLine* drawn = nullptr;
        for (std::size_t row = 1; row < segments.size() && !drawn; ++row)
            if (drawsSegment(from, to, segments[row]))
                drawn = &segments[row];
        ASSERT_NE(drawn, nullptr) << "a line from (" << line->box.x1 << ", " << line->box.y1 << ") to ("
                                  << line->box.x2 << ", " << line->box.y2 << ") is no segment of the table";

        const double raSpanDeg = std::abs(shortArcRaDeg(drawn->ra1Deg, drawn->ra2Deg));
        const double decSpanDeg = std::abs(drawn->dec2Deg - drawn->dec1Deg);
        const double canvasLengthPx = std::hypot(line->box.x2 - line->box.x1, line->box.y2 - line->box.y1);
        EXPECT_NEAR(std::abs(line->box.x2 - line->box.x1), raSpanDeg * kPxPerDegRa, kSamePxTolerance)
            << "segment " << drawn->ra1Deg << " " << drawn->dec1Deg << " - " << drawn->ra2Deg << " "
            << drawn->dec2Deg;
        EXPECT_LE(canvasLengthPx,
                  std::hypot(raSpanDeg * kPxPerDegRa, decSpanDeg * kPxPerDegDec) + kSamePxTolerance);
    }
    // Every label point has its own figure within 30 degrees of RA, or lies
    // far south where the overview leaves it out; either way lines are drawn.
    EXPECT_GT(figureLines, 0);
}

INSTANTIATE_TEST_SUITE_P(AllCharts, DetailLineLengthsTest, ::testing::ValuesIn(everyChart()),
                         testing::CaseName());

}  // namespace
}  // namespace lumivex::charts
