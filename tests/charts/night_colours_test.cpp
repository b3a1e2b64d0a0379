/*
 * Checks how day colours become pure reds for night use. Luma is tested first, then the red it
 * gives for a tone and a step, then rules that must hold over a whole grid of colours. The last
 * tests tie the 256-entry table to the per-colour function and pin the step limits and the choice
 * of tone.
 */
#include "charts/night_colours.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace lumivex::charts {
namespace {

struct LumaCase {
    const char* name;
    std::uint32_t rgb;
    int luma;  // 0.299 R + 0.587 G + 0.114 B, worked by hand and rounded
};

TEST(NightColours, LumaWeighsTheChannelsAsTheEyeDoes)
{
    // Green (149.685), yellow (225.93) and dark blue (139 * 0.114 = 15.846) each come out one
    // higher than truncation would give, so they pin the rounding.
    const LumaCase cases[] = {
        {"white", 0xFFFFFF, 255},  {"black", 0x000000, 0},      {"red", 0xFF0000, 76},
        {"green", 0x00FF00, 150},  {"blue", 0x0000FF, 29},      {"chart grey", 0xBEBEBE, 190},
        {"yellow", 0xFFFF00, 226}, {"dark blue", 0x00008B, 16},
    };
    for (const LumaCase& c : cases)
        EXPECT_EQ(lumaOf(c.rgb), c.luma) << c.name;
}

// The expected red is the step's red times (255 - luma) / 255 for ink on paper, or times luma /
// 255 for light on dark. It sits in bits 16 to 23 of nightRgb.
struct NightCase {
    const char* name;
    std::uint32_t dayRgb;
    NightTone tone;
    int step;
    std::uint32_t nightRgb;
};

TEST(NightColours, DayColoursTurnRedAtTheChosenBrightness)
{
    const NightCase cases[] = {
        // A chart: paper goes black, ink takes the step's full red.
        {"paper", 0xFFFFFF, NightTone::InkOnPaper, 3, 0x000000},
        {"ink, brightest", 0x000000, NightTone::InkOnPaper, 3, 0xFF0000},
        {"ink, dimmest", 0x000000, NightTone::InkOnPaper, 0, 0x6E0000},
        // grey 190: 65/255 of the red; 65 at 255, 65 * 110 / 255 = 28.04 at the dimmest
        {"grid grey, brightest", 0xBEBEBE, NightTone::InkOnPaper, 3, 0x410000},
        {"grid grey, dimmest", 0xBEBEBE, NightTone::InkOnPaper, 0, 0x1C0000},
        // red ink, luma 76: (255 - 76) * 200 / 255 = 140.4
        {"red ink, default", 0xFF0000, NightTone::InkOnPaper, 2, 0x8C0000},
        // A photograph: the lighter, the redder.
        {"bright star", 0xFFFFFF, NightTone::LightOnDark, 1, 0x960000},
        {"night sky", 0x000000, NightTone::LightOnDark, 1, 0x000000},
        // luma 150: 150 * 255 / 255
        {"green nebula", 0x00FF00, NightTone::LightOnDark, 3, 0x960000},
        // A step from elsewhere falls back to the default step's red, 200.
        {"unknown step", 0x000000, NightTone::InkOnPaper, 9, 0xC80000},
        {"negative step", 0xFFFFFF, NightTone::LightOnDark, -1, 0xC80000},
    };
    for (const NightCase& c : cases)
        EXPECT_EQ(nightRgbOf(c.dayRgb, c.tone, c.step), c.nightRgb) << c.name;
}

TEST(NightColours, NoColourKeepsAnyGreenOrBlueAndBrighterStepsNeverDim)
{
    for (NightTone tone : {NightTone::InkOnPaper, NightTone::LightOnDark}) {
        // Steps of 15 reach both 0 and 255 and give 18 values per channel, so 5832 day colours are
        // tried in each tone.
        for (std::uint32_t r = 0; r < 256; r += 15) {
            for (std::uint32_t g = 0; g < 256; g += 15) {
                for (std::uint32_t b = 0; b < 256; b += 15) {
                    const std::uint32_t day = (r << 16) | (g << 8) | b;
                    // Restarts for each colour, because only the steps of one colour are compared.
                    // Comparing whole words works since green and blue have just been asserted
                    // zero.
                    std::uint32_t dimmer = 0;
                    for (int step = 0; step < static_cast<int>(kNightRedLevels.size()); ++step) {
                        const std::uint32_t night = nightRgbOf(day, tone, step);
                        ASSERT_EQ(night & 0x00FFFFu, 0u) << std::hex << day;
                        ASSERT_GE(night, dimmer) << std::hex << day << " step " << step;
                        dimmer = night;
                    }
                }
            }
        }
    }
}

TEST(NightColours, ATableByLumaGivesTheSameRedAsEachColour)
{
    for (NightTone tone : {NightTone::InkOnPaper, NightTone::LightOnDark}) {
        const std::array<std::uint8_t, 256> table = nightRedByLuma(tone, 1);
        // The luma weights add up to 1, so a grey's luma is its own channel value and can index
        // the table directly.
        for (std::uint32_t grey = 0; grey < 256; ++grey)
            EXPECT_EQ(static_cast<std::uint32_t>(table[grey]) << 16,
                      nightRgbOf((grey << 16) | (grey << 8) | grey, tone, 1));
    }
}

TEST(NightColours, StepsRunFromAReadableDimRedToFullRed)
{
    EXPECT_EQ(nightRedOf(0), 110);
    EXPECT_EQ(nightRedOf(static_cast<int>(kNightRedLevels.size()) - 1), 255);
    EXPECT_EQ(validNightStep(kDefaultNightStep), kDefaultNightStep);
    EXPECT_EQ(validNightStep(0), 0);
    // Step 3 is the last valid one, which makes 4 the nearest step that must fall back.
    EXPECT_EQ(validNightStep(4), kDefaultNightStep);
}

TEST(NightColours, APaleDrawingTurnsAsInkAndADarkPhotographAsLight)
{
    EXPECT_EQ(toneOfPictureWithMeanLuma(240.0), NightTone::InkOnPaper);
    // This case and the next bracket the threshold: a mean of 128 still turns as ink, 127 already
    // as light.
    EXPECT_EQ(toneOfPictureWithMeanLuma(128.0), NightTone::InkOnPaper);
    EXPECT_EQ(toneOfPictureWithMeanLuma(127.0), NightTone::LightOnDark);
    EXPECT_EQ(toneOfPictureWithMeanLuma(12.0), NightTone::LightOnDark);
}

}  // namespace
}  // namespace lumivex::charts
