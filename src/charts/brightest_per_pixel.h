#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace lumivex::charts {

// A star's dot as a chart is about to draw it: where it lands on the canvas.
struct PlacedDot {
    double x = 0.0;
    double y = 0.0;
    double magnitude = 0.0;
    int diameterPx = 0;
};

// Of the dots landing on the same canvas pixel only the brightest few are
// kept, so that a catalogue stacking a million stars in one place costs a
// chart no more items, obstacles or paint than the pixels it covers. A few,
// not one: real double and triple stars of the bundled catalogue share a
// pixel, and every one of them is still drawn. Dots keep the order they
// came in as long as no pixel overflows.
class BrightestPerPixel {
public:
    static constexpr std::size_t kDotsPerPixel = 4;

    // Pixels of a canvas this size are found by position, those off it by
    // hashing: a stacked catalogue asks for the same few pixels a million times.
    BrightestPerPixel(int canvasWidthPx, int canvasHeightPx);

    void add(const PlacedDot& dot);
    std::span<const PlacedDot> kept() const { return kept_; }

private:
    struct PixelDots {
        std::array<std::size_t, kDotsPerPixel> keptIndex{};
        std::size_t count = 0;
        std::size_t faintest = 0;  // of keptIndex, once full
    };

    PixelDots& pixelAt(double x, double y);

    std::vector<PlacedDot> kept_;
    std::vector<PixelDots> pixels_;
    int widthPx_ = 0;
    int heightPx_ = 0;
    // Slots of pixels_ by canvas pixel, row by row; 0 for none yet.
    std::vector<std::uint32_t> slotOnCanvas_;
    std::unordered_map<std::uint64_t, std::uint32_t> slotOffCanvas_;
};

}  // namespace lumivex::charts
