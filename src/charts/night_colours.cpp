/*
 * Turns day colours into shades of red: a colour is reduced to its luma, inverted for ink on
 * paper, and scaled to the full red of the chosen step. The single-colour and whole-table forms
 * share the same scaling, so they agree.
 */
#include "charts/night_colours.h"

#include <algorithm>

namespace lumivex::charts {

int validNightStep(int step)
{
    return step >= 0 && step < static_cast<int>(kNightRedLevels.size()) ? step : kDefaultNightStep;
}

int nightRedOf(int step)
{
    return kNightRedLevels[static_cast<std::size_t>(validNightStep(step))];
}

int lumaOf(std::uint32_t rgb)
{
    const int red = static_cast<int>((rgb >> 16) & 0xFF);
    const int green = static_cast<int>((rgb >> 8) & 0xFF);
    const int blue = static_cast<int>(rgb & 0xFF);
    // The weights add up to 1000 and the 500 rounds to nearest, so white gives 255500 / 1000 =
    // 255.
    return (299 * red + 587 * green + 114 * blue + 500) / 1000;
}

namespace {

int redOfLuma(int luma, NightTone tone, int fullRed)
{
    const int light = tone == NightTone::InkOnPaper ? 255 - luma : luma;
    // Adding 127 rounds to nearest. Black ink at full red 200 gives (255 * 200 + 127) / 255 = 200.
    return (light * fullRed + 127) / 255;
}

}  // namespace

std::uint32_t nightRgbOf(std::uint32_t rgb, NightTone tone, int step)
{
    return static_cast<std::uint32_t>(redOfLuma(lumaOf(rgb), tone, nightRedOf(step))) << 16;
}

std::array<std::uint8_t, 256> nightRedByLuma(NightTone tone, int step)
{
    const int fullRed = nightRedOf(step);
    std::array<std::uint8_t, 256> table{};
    for (int luma = 0; luma < 256; ++luma)
        table[static_cast<std::size_t>(luma)] = static_cast<std::uint8_t>(redOfLuma(luma, tone, fullRed));
    return table;
}

NightTone toneOfPictureWithMeanLuma(double meanLuma)
{
    return meanLuma > 127.5 ? NightTone::InkOnPaper : NightTone::LightOnDark;
}

}  // namespace lumivex::charts
