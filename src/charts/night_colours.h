#pragma once

#include <array>
#include <cstdint>

namespace lumivex::charts {

// Night vision: the whole window in red on black, so that the eye keeps its
// dark adaptation. Only the red channel ever carries light.

// The brightness of the red, dimmest first. The dimmest still reads as text
// on black; the brightest is full red.
inline constexpr std::array<int, 4> kNightRedLevels{110, 150, 200, 255};
inline constexpr int kDefaultNightStep = 2;

// The step itself when it is one of kNightRedLevels' indexes, the default otherwise
// (a remembered value from elsewhere).
int validNightStep(int step);
// The full red of a step, 0..255.
int nightRedOf(int step);

// Rec. 601 weights in thousandths, rounded: 0..255.
int lumaOf(std::uint32_t rgb);

// How the day's colours turn into red.
enum class NightTone {
    InkOnPaper,  // dark drawing on white: paper goes black, ink becomes the brightest red
    LightOnDark  // bright things on a dark ground (photographs): the lighter, the redder
};

// 0xRRGGBB of the day colour `rgb` at night: red only.
std::uint32_t nightRgbOf(std::uint32_t rgb, NightTone tone, int step);

// The red for every luma 0..255 at once, for turning whole pictures.
std::array<std::uint8_t, 256> nightRedByLuma(NightTone tone, int step);

// A picture whose mean luma is above the middle is a drawing on paper and
// turns as one; a darker one is a photograph of the sky.
NightTone toneOfPictureWithMeanLuma(double meanLuma);

}  // namespace lumivex::charts
