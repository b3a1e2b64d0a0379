/*
 * Finds a spot for each chart label, keeping it clear of obstacles, labelled points and earlier
 * labels where there is room, then draws the result. Obstacles and points are filed in a coarse
 * grid first; labels then go in one at a time by priority, trying a remembered spot, the chart's
 * own place and widening rings around the point. Each placed box joins the grid, so the order of
 * placing decides who gets a contested spot. An optional memory carries spots from one call to the
 * next.
 */
#include "charts/label_placer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace lumivex::charts {
namespace {

// Leader-line spots lie this much further out ring by ring.
constexpr double kRingStepPx = 6.0;
// A droppable label looks no further than this many rings; others go on to
// the last ring before they give up and sit at the chart's own place.
constexpr int kDroppableRings = 4;
constexpr int kLastRing = 40;
constexpr double kGridCellPx = 32.0;

// Boxes that only touch, give or take the rounding of the sums that placed
// them, do not overlap: a spot one gap away stays free.
constexpr double kTouchPx = 1e-6;

bool overlaps(const Box& a, const Box& b)
{
    return a.x1 < b.x2 - kTouchPx && b.x1 < a.x2 - kTouchPx && a.y1 < b.y2 - kTouchPx &&
           b.y1 < a.y2 - kTouchPx;
}

bool inside(const Box& box, const Box& area)
{
    // Edges count as inside, so a label may lie flush with the border.
    return area.x1 <= box.x1 && box.x2 <= area.x2 && area.y1 <= box.y1 && box.y2 <= area.y2;
}

Box grown(const Box& box, double byPx)
{
    return Box{box.x1 - byPx, box.y1 - byPx, box.x2 + byPx, box.y2 + byPx};
}

CanvasPoint centreOf(const Box& box)
{
    return CanvasPoint{(box.x1 + box.x2) / 2.0, (box.y1 + box.y2) / 2.0};
}

Box boxAt(CanvasPoint topLeft, TextSize size)
{
    return Box{topLeft.x, topLeft.y, topLeft.x + size.widthPx, topLeft.y + size.heightPx};
}

CanvasPoint nearestPointOf(const Box& box, CanvasPoint p)
{
    return CanvasPoint{std::clamp(p.x, box.x1, box.x2), std::clamp(p.y, box.y1, box.y2)};
}

// Boxes filed by the cells of a coarse grid they touch, so that a test
// against everything placed looks at a few boxes, not all of them.
class BoxGrid {
public:
    // An area of no size still gets one cell, which the clamping in cellsOf relies on. A 900 x 720
    // area gives 29 columns and 23 rows.
    explicit BoxGrid(const Box& area)
        : area_(area),
          columns_(std::max(1, static_cast<int>(std::ceil((area.x2 - area.x1) / kGridCellPx)))),
          rows_(std::max(1, static_cast<int>(std::ceil((area.y2 - area.y1) / kGridCellPx)))),
          cells_(static_cast<std::size_t>(columns_ * rows_))
    {
    }

    // The box is stored once and its number is filed in every cell it touches.
    void insert(const Box& box)
    {
        const std::size_t number = boxes_.size();
        boxes_.push_back(box);
        const CellRange range = cellsOf(box);
        for (int r = range.firstRow; r <= range.lastRow; ++r)
            for (int c = range.firstColumn; c <= range.lastColumn; ++c)
                cells_[cellIndex(r, c)].push_back(number);
    }

    // A box sharing several cells may be tested more than once, which does not change a yes or no
    // answer.
    bool overlapsAny(const Box& box) const
    {
        const CellRange range = cellsOf(box);
        for (int r = range.firstRow; r <= range.lastRow; ++r)
            for (int c = range.firstColumn; c <= range.lastColumn; ++c)
                for (const std::size_t number : cells_[cellIndex(r, c)])
                    if (overlaps(box, boxes_[number]))
                        return true;
        return false;
    }

private:
    // Both ends are inclusive.
    struct CellRange {
        int firstRow = 0;
        int lastRow = 0;
        int firstColumn = 0;
        int lastColumn = 0;
    };

    // Boxes reaching past the area are filed in its edge cells.
    CellRange cellsOf(const Box& box) const
    {
        const auto column = [&](double x) {
            return std::clamp(static_cast<int>(std::floor((x - area_.x1) / kGridCellPx)), 0, columns_ - 1);
        };
        const auto row = [&](double y) {
            return std::clamp(static_cast<int>(std::floor((y - area_.y1) / kGridCellPx)), 0, rows_ - 1);
        };
        return CellRange{row(box.y1), row(box.y2), column(box.x1), column(box.x2)};
    }
    std::size_t cellIndex(int row, int column) const
    {
        return static_cast<std::size_t>(row * columns_ + column);
    }

    // columns_ and rows_ must stay declared before cells_, whose size is computed from them during
    // construction.
    Box area_;
    int columns_;
    int rows_;
    std::vector<std::vector<std::size_t>> cells_;
    std::vector<Box> boxes_;
};

// The eight spots beside a point's box, `outPx` further out: right, upper
// right, lower right, left, upper left, lower left, above, below. The
// right comes first, as names are read after what they name.
std::array<CanvasPoint, 8> spotsAround(const Box& point, TextSize size, double outPx)
{
    const double gap = kLabelGapPx + outPx;
    const double right = point.x2 + gap;
    const double left = point.x1 - gap - size.widthPx;
    // Centres the label on the point: for a point from 100 to 110 and a label 40 wide, it starts
    // at 85 and ends at 125.
    const double middleX = (point.x1 + point.x2 - size.widthPx) / 2.0;
    const double above = point.y1 - gap - size.heightPx;
    const double below = point.y2 + gap;
    const double middleY = (point.y1 + point.y2 - size.heightPx) / 2.0;
    return {{{right, middleY},
             {right, above},
             {right, below},
             {left, middleY},
             {left, above},
             {left, below},
             {middleX, above},
             {middleX, below}}};
}

// Labels in the order they are placed: priority, then brightness, then as given.
std::vector<std::size_t> placingOrder(std::span<const ChartLabel> labels)
{
    std::vector<std::size_t> order(labels.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        // Lower values go first in both tests, a smaller magnitude being a brighter star.
        if (labels[a].priority != labels[b].priority)
            return labels[a].priority < labels[b].priority;
        return labels[a].magnitude < labels[b].magnitude;
    });
    return order;
}

}  // namespace

// sizes must run parallel to labels, as both are read with the same index. Each label ends up in
// exactly one of placed, dropped or offChart, recorded by its index in labels.
LabelPlacement placeLabels(std::span<const ChartLabel> labels, std::span<const TextSize> sizes,
                           std::span<const Box> obstacles, const Box& area, LabelMemory* memory)
{
    BoxGrid taken(area);
    for (const Box& obstacle : obstacles)
        taken.insert(obstacle);
    // All points are filed before the first label is placed, so that an early label cannot cover
    // the point of a later one.
    for (const ChartLabel& label : labels)
        taken.insert(label.point);

    LabelPlacement placement;
    for (const std::size_t index : placingOrder(labels)) {
        const ChartLabel& label = labels[index];
        const TextSize size = sizes[index];
        const CanvasPoint centre = centreOf(label.point);
        if (!inside(Box{centre.x, centre.y, centre.x, centre.y}, area)) {
            placement.offChart.push_back(index);
            continue;
        }
        // Only the overlap test uses the grown box: labels keep a gap from what is taken, but need
        // none from the area's edge.
        const auto isFree = [&](const Box& box) {
            return inside(box, area) && !taken.overlapsAny(grown(box, kLabelGapPx));
        };

        std::optional<Box> chosen;
        bool withLeader = false;
        if (memory) {
            // The spot is kept as an offset from the point's centre, so it follows the point when
            // the chart moves. It is tested again because its surroundings may have changed.
            if (const auto kept = memory->find(label.id); kept != memory->end()) {
                const Box box =
                    boxAt({centre.x + kept->second.offset.x, centre.y + kept->second.offset.y}, size);
                if (isFree(box)) {
                    chosen = box;
                    withLeader = kept->second.withLeader;
                }
            }
        }
        const Box design = anchoredBox(label.designAt, label.designAnchor, size);
        if (!chosen && isFree(design))
            chosen = design;
        // The last ring is included, so droppable labels reach 24 pixels further out than ring 0
        // and the others 240.
        const int lastRing = label.droppable ? kDroppableRings : kLastRing;
        for (int ring = 0; !chosen && ring <= lastRing; ++ring) {
            for (const CanvasPoint topLeft : spotsAround(label.point, size, ring * kRingStepPx)) {
                const Box box = boxAt(topLeft, size);
                if (isFree(box)) {
                    chosen = box;
                    // Ring 0 lies right beside the point, so the label needs no line to it.
                    withLeader = ring > 0;
                    break;
                }
            }
        }
        // A dropped label takes no room in the grid and leaves its entry in the memory as it was.
        if (!chosen && label.droppable) {
            placement.dropped.push_back(index);
            continue;
        }
        // A label that may not be dropped falls back to the chart's own place even if that
        // overlaps something; the last field marks this case.
        PlacedLabel placed{index, chosen.value_or(design), std::nullopt, !chosen};
        if (chosen && withLeader) {
            // The line ends where the label's box comes nearest the point's centre, and starts on
            // the point's box nearest that end. For a point box from (100, 50) to (110, 60) and a
            // label box from (130, 48) to (170, 62), it runs from (110, 55) to (130, 55).
            const CanvasPoint to = nearestPointOf(placed.box, centre);
            placed.leader = LeaderLine{nearestPointOf(label.point, to), to};
        }
        taken.insert(placed.box);
        // A fallback spot is remembered too, but the next call uses it only if it is free by then.
        if (memory)
            (*memory)[label.id] =
                KeptSpot{{placed.box.x1 - centre.x, placed.box.y1 - centre.y}, placed.leader.has_value()};
        placement.placed.push_back(placed);
    }
    return placement;
}

LabelPlacement placeAndDrawLabels(ChartCanvas& canvas, const LabelSet& labels, const Box& area,
                                  LabelMemory* memory)
{
    const std::vector<ChartLabel>& gathered = labels.labels();
    std::vector<TextSize> sizes;
    sizes.reserve(gathered.size());
    // Sizes are measured in the order the labels were gathered, which keeps the two lists in step
    // for placeLabels.
    for (const ChartLabel& label : gathered)
        sizes.push_back(canvas.textSize(label.text, label.pointSize));
    LabelPlacement placement = placeLabels(gathered, sizes, labels.obstacles(), area, memory);
    // Drawing follows the placing order, with each leader line beneath its own text.
    for (const PlacedLabel& placed : placement.placed) {
        const ChartLabel& label = gathered[placed.label];
        if (placed.leader)
            canvas.addLine(placed.leader->from.x, placed.leader->from.y, placed.leader->to.x,
                           placed.leader->to.y, label.colour, 0.0);
        canvas.addText(placed.box.x1, placed.box.y1, label.text, label.colour, label.pointSize,
                       TextAnchor::TopLeft);
    }
    return placement;
}

}  // namespace lumivex::charts
