#include "charts/text_size_estimate.h"

#include <algorithm>

namespace lumivex::charts {
namespace {

constexpr double kPixelsPerPoint = 96.0 / 72.0;
constexpr double kWideEm = 1.0;
constexpr double kNarrowEm = 0.6;
constexpr double kLineEm = 1.4;

// A lead byte of three or more bytes starts a character from U+0800 up:
// kana, kanji, full-width signs and the planets' symbols are all there.
bool startsWideCharacter(unsigned char lead)
{
    return lead >= 0xE0;
}

bool continuesCharacter(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

}  // namespace

TextSize estimatedTextSize(std::string_view utf8Text, int pointSize)
{
    const double emPx = (pointSize > 0 ? pointSize : kEstimatedDefaultPointSize) * kPixelsPerPoint;
    double lineEm = 0.0;
    double widestEm = 0.0;
    int lines = 1;
    for (const char c : utf8Text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            widestEm = std::max(widestEm, lineEm);
            lineEm = 0.0;
            ++lines;
        } else if (!continuesCharacter(byte)) {
            lineEm += startsWideCharacter(byte) ? kWideEm : kNarrowEm;
        }
    }
    widestEm = std::max(widestEm, lineEm);
    return TextSize{widestEm * emPx, lines * kLineEm * emPx};
}

}  // namespace lumivex::charts
