#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "charts/chart_canvas.h"

namespace lumivex::charts {

// Who gets a crowded spot first: the lower, the sooner placed.
enum class LabelPriority { Body, Constellation, NamedStar, Messier, Ngc };

// Messier objects are written "M42"; the other deep-sky objects ("NGC253") come after them.
inline LabelPriority deepSkyLabelPriority(std::string_view designation)
{
    const bool messier =
        designation.size() > 1 && designation[0] == 'M' && designation[1] >= '0' && designation[1] <= '9';
    return messier ? LabelPriority::Messier : LabelPriority::Ngc;
}

// One name a chart writes beside what it names.
struct ChartLabel {
    std::string id;  // the same from one drawing to the next, so a label stays where it was
    std::string text;
    Colour colour = Colour::Black;
    int pointSize = 0;
    LabelPriority priority = LabelPriority::Ngc;
    double magnitude = 0.0;  // orders labels of one priority, brighter first
    bool droppable = false;  // may be left out when there is no room
    Box point;               // what it names (a marker, a dot, a point): no label covers it
    CanvasPoint designAt;    // where the chart writes it when labels are not tidied
    TextAnchor designAnchor = TextAnchor::Center;
};

// The labels of one chart, gathered while the chart is drawn and placed
// after everything else, together with what they must not cover beside
// their own points.
class LabelSet {
public:
    void add(ChartLabel label) { labels_.push_back(std::move(label)); }
    void addObstacle(const Box& box) { obstacles_.push_back(box); }

    const std::vector<ChartLabel>& labels() const { return labels_; }
    const std::vector<Box>& obstacles() const { return obstacles_; }

private:
    std::vector<ChartLabel> labels_;
    std::vector<Box> obstacles_;
};

// The box a text of `size` takes when written at `at` with `anchor`, as the canvases place it.
inline Box anchoredBox(CanvasPoint at, TextAnchor anchor, TextSize size)
{
    double left = at.x;
    double top = at.y;
    switch (anchor) {
    case TextAnchor::Center:
        left -= size.widthPx / 2.0;
        top -= size.heightPx / 2.0;
        break;
    case TextAnchor::West: top -= size.heightPx / 2.0; break;
    case TextAnchor::TopLeft: break;
    }
    return Box{left, top, left + size.widthPx, top + size.heightPx};
}

// Without a set, the label is written where the chart has always put it;
// with one, it waits there to be placed.
inline void writeOrGather(ChartCanvas& canvas, LabelSet* labels, ChartLabel label)
{
    if (labels) {
        labels->add(std::move(label));
        return;
    }
    canvas.addText(label.designAt.x, label.designAt.y, label.text, label.colour, label.pointSize,
                   label.designAnchor);
}

}  // namespace lumivex::charts
