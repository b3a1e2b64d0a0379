/*
 * Finds overlaps among the labels a chart drew on a recording canvas. Placed labels and markers
 * are first picked out of the recorded items, with each label's box worked out from its anchor and
 * estimated size; the boxes are then compared in drawing order.
 */
#include "support/placed_labels.h"

#include <sstream>

#include "charts/chart_label.h"

namespace lumivex::testing {
namespace {

// Strict comparisons let edges touch: a box that ends at x 10 does not cover one that starts at x
// 10.
bool covers(const charts::Box& a, const charts::Box& b)
{
    return a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2;
}

std::string describe(const charts::Box& box)
{
    std::ostringstream out;
    out << "(" << box.x1 << ", " << box.y1 << ")-(" << box.x2 << ", " << box.y2 << ")";
    return out.str();
}

}  // namespace

// For a text, the recorded box holds just the anchor point in x1 and y1, so the extent has to be
// computed here.
charts::Box recordedTextBox(const RecordingCanvas::Item& text)
{
    return charts::anchoredBox(charts::CanvasPoint{text.box.x1, text.box.y1}, text.anchor,
                               charts::estimatedTextSize(text.text, text.pointSize));
}

PlacedLabels placedLabelsOn(const RecordingCanvas& canvas)
{
    PlacedLabels placed;
    for (const RecordingCanvas::Item& item : canvas.items()) {
        if (item.kind == RecordingCanvas::Kind::Text && item.anchor == charts::TextAnchor::TopLeft)
            placed.labels.push_back(RecordedLabel{item.text, recordedTextBox(item)});
        else if (item.kind == RecordingCanvas::Kind::Marker)
            placed.markers.push_back(item.box);
    }
    return placed;
}

std::string firstCoveringLabel(const PlacedLabels& placed)
{
    for (std::size_t i = 0; i < placed.labels.size(); ++i) {
        const RecordedLabel& label = placed.labels[i];
        // Starting at i + 1 compares each pair once and never a label with itself.
        for (std::size_t j = i + 1; j < placed.labels.size(); ++j) {
            if (covers(label.box, placed.labels[j].box))
                return "「" + label.text + "」 " + describe(label.box) + " covers 「" +
                       placed.labels[j].text + "」 " + describe(placed.labels[j].box);
        }
        for (const charts::Box& marker : placed.markers) {
            if (covers(label.box, marker))
                return "「" + label.text + "」 " + describe(label.box) + " covers the marker " +
                       describe(marker);
        }
    }
    return {};
}

}  // namespace lumivex::testing
