#pragma once

#include <string_view>

namespace lumivex::charts {

// A text's size in canvas pixels.
struct TextSize {
    double widthPx = 0.0;
    double heightPx = 0.0;
};

// The point size a canvas uses for pointSize 0 (its default font).
constexpr int kEstimatedDefaultPointSize = 9;

// A text's size without a font: a kana or kanji takes one em, any other
// character six tenths of one, a line 1.4 em. Close to the chart font's
// figures, for canvases that lay nothing out (tests, benchmarks).
TextSize estimatedTextSize(std::string_view utf8Text, int pointSize);

}  // namespace lumivex::charts
