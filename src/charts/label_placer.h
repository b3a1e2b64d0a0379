#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "charts/chart_label.h"

namespace lumivex::charts {

// Where a label went last time: its box's top-left corner relative to the
// centre of its point, and whether a leader line led there.
struct KeptSpot {
    CanvasPoint offset;
    bool withLeader = false;
};

// Each label's last spot by label id. A label tries it before any other, so
// that a redrawn chart keeps its labels where they were.
using LabelMemory = std::unordered_map<std::string, KeptSpot>;

// A line from a label's point to its box, when the box is not beside the point.
struct LeaderLine {
    CanvasPoint from;
    CanvasPoint to;
};

struct PlacedLabel {
    std::size_t label = 0;  // index in the labels placed
    Box box;
    std::optional<LeaderLine> leader;
    // No free spot anywhere near: written where the chart puts it, over
    // whatever is there. Only labels that may not be left out end so.
    bool crowded = false;
};

struct LabelPlacement {
    std::vector<PlacedLabel> placed;    // in the order they were placed, the first priority first
    std::vector<std::size_t> dropped;   // left out for want of room
    std::vector<std::size_t> offChart;  // points outside the area: not written
};

// A label's box keeps this far from every other box it may not cover, so
// that boxes rounded out to whole pixels do not touch either.
constexpr double kLabelGapPx = 1.0;

// Places labels in `area`, highest priority first (named stars brighter
// first, otherwise in the order given), each in the first free spot of: where
// `memory` says it was, where the chart puts it, then beside its point at the
// four sides and four corners, then the same spots further out with a leader
// line. A spot is free when it lies in the area and keeps kLabelGapPx from
// every placed label, every label's point and every obstacle. A droppable
// label finds room close by or is left out; any other goes on searching
// further. `sizes` holds each label's text size. Updates `memory` with the
// new places when given.
LabelPlacement placeLabels(std::span<const ChartLabel> labels, std::span<const TextSize> sizes,
                           std::span<const Box> obstacles, const Box& area, LabelMemory* memory = nullptr);

// Measures the set's labels on the canvas, places them and writes them, with
// their leader lines, on top of what is drawn.
LabelPlacement placeAndDrawLabels(ChartCanvas& canvas, const LabelSet& labels, const Box& area,
                                  LabelMemory* memory = nullptr);

}  // namespace lumivex::charts
