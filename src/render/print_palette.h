#pragma once

#include <QColor>

#include "charts/colours.h"

namespace lumivex::render {

// Screen: the chart's own colours. Print: the same, except the light gray of
// grid and figure lines, which fades on white paper and turns a darker gray.
enum class Palette { Screen, Print };

// The gray printed in place of the chart's light gray (0xBEBEBE on screen):
// dark enough to read on paper, still lighter than the black stars.
inline constexpr QRgb kPrintGrayRgb = 0x606060;

inline QColor colourOn(Palette palette, charts::Colour colour)
{
    if (palette == Palette::Print && colour == charts::Colour::Gray)
        return QColor::fromRgb(kPrintGrayRgb);
    return QColor::fromRgb(charts::rgbOf(colour));
}

}  // namespace lumivex::render
