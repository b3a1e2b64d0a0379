#pragma once

#include <string>
#include <vector>

#include "charts/pixel_box.h"
#include "support/recording_canvas.h"

namespace lumivex::testing {

struct RecordedLabel {
    std::string text;
    charts::Box box;
};

// What a tidied chart wrote: its placed labels and its markers.
struct PlacedLabels {
    std::vector<RecordedLabel> labels;
    std::vector<charts::Box> markers;
};

// A recorded text's box: the recording canvas measures texts by the estimate.
charts::Box recordedTextBox(const RecordingCanvas::Item& text);

// The labels the placer wrote, found as the texts written at their top-left
// corner (the charts' own texts are centred or start at their west end),
// and every marker.
PlacedLabels placedLabelsOn(const RecordingCanvas& canvas);

// The first label that covers another label or a marker, said in words;
// empty when none does. Touching edges do not cover.
std::string firstCoveringLabel(const PlacedLabels& placed);

}  // namespace lumivex::testing
