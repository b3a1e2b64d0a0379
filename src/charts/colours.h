#pragma once

#include <cstdint>

namespace lumivex::charts {

// Named colours of the X11 colour table, the only ones the charts use.
enum class Colour { None, White, Black, Gray, Yellow, Red, Green, Blue };

// 0xRRGGBB; None has no value and maps to 0.
constexpr std::uint32_t rgbOf(Colour colour)
{
    switch (colour) {
    case Colour::White: return 0xFFFFFF;
    case Colour::Black: return 0x000000;
    case Colour::Gray: return 0xBEBEBE;
    case Colour::Yellow: return 0xFFFF00;
    case Colour::Red: return 0xFF0000;
    case Colour::Green: return 0x00FF00;
    case Colour::Blue: return 0x0000FF;
    case Colour::None: break;
    }
    return 0;
}

}  // namespace lumivex::charts
