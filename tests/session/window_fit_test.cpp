/*
 * Checks the sizing rules of the main window: how far the overview is scaled for a given window,
 * where the window opens on a small screen, and how a remembered place and size are brought back
 * onto the present screens. The expected rectangles leave out the window's frame, so its margins
 * are taken off the free area first. An empty result means that no geometry is to be applied.
 */
#include <gtest/gtest.h>

#include "session/window_fit.h"

#include <limits>

namespace lumivex::session {
namespace {

constexpr QSize kOverview{1020, 720};
constexpr double kScaleTolerance = 1e-9;

struct ScaleCase {
    const char* name;
    QSize window;
    double scale;
};

// The designed 1280x768 window leaves 260 pixels beside the 1020x720 overview and 48 above or
// below it, and these stay fixed as the window changes. The scale is the smaller of (width - 260)
// / 1020 and (height - 48) / 720. For 1600x1000 that is 1340 / 1020 = 1.314 against 952 / 720 =
// 1.322, so the width decides.
TEST(ChartScale, WindowSizesCheckedByHand)
{
    const ScaleCase cases[] = {
        {"the designed size draws pixel for pixel", {1280, 768}, 1.0},
        {"only wider: the height decides, still 1", {1600, 768}, 1.0},
        {"only taller: the width decides, still 1", {1280, 1000}, 1.0},
        {"1600x1000: (1020+320)/1020 against (720+232)/720", {1600, 1000}, 1340.0 / 1020.0},
        {"1920x1080 maximised: (720+312)/720 is tighter", {1920, 1080}, 1032.0 / 720.0},
        {"smallest 1024x600: (1020-256)/1020", {1024, 600}, 764.0 / 1020.0},
        {"1280x720 at 150 % of 1920x1080: (720-48)/720", {1280, 720}, 672.0 / 720.0},
    };
    for (const ScaleCase& c : cases)
        EXPECT_NEAR(chartScaleFor(c.window, kOverview), c.scale, kScaleTolerance) << c.name;
}

struct OpeningCase {
    const char* name;
    QRect available;
    QMargins frame;
    std::optional<QRect> expected;
};

// The frame adds 4 + 4 across and 32 + 4 down, so the designed 1280x768 needs 1288x804 of free
// area. With less, each side is cut to what is left but held between 1024x600 and 1280x768, and
// the corner is the free area's corner plus the left and top margins. At 800x600 the minimum wins,
// even though the window then reaches past the screen.
TEST(OpeningGeometry, FittedOnlyWhenTheScreenIsTooSmall)
{
    const QMargins frame{4, 32, 4, 4};
    const OpeningCase cases[] = {
        {"1920x1080 with a task bar: as designed", {0, 0, 1920, 1040}, frame, std::nullopt},
        {"exactly room for it", {0, 0, 1288, 804}, frame, std::nullopt},
        {"one pixel short in height", {0, 0, 1288, 803}, frame, QRect(4, 32, 1280, 767)},
        {"1366x768 with a 40 px task bar", {0, 0, 1366, 728}, frame, QRect(4, 32, 1280, 692)},
        {"1920x1080 at 150 %: 1280x720 logical, task bar 32",
         {0, 0, 1280, 688},
         frame,
         QRect(4, 32, 1272, 652)},
        {"a task bar on the left moves the corner", {48, 0, 1318, 768}, frame, QRect(52, 32, 1280, 732)},
        {"800x600: never below the smallest size", {0, 0, 800, 600}, frame, QRect(4, 32, 1024, 600)},
        {"no frame known", {0, 0, 1366, 728}, QMargins(), QRect(0, 0, 1280, 728)},
    };
    for (const OpeningCase& c : cases)
        EXPECT_EQ(fittedOpeningGeometry(c.available, c.frame), c.expected) << c.name;
}

struct RememberedCase {
    const char* name;
    QPoint place;
    QSize size;
    QList<QRect> screens;  // each one's free area
    std::optional<QRect> expected;
};

// The size is limited first, then the place is moved so that the frame fits too. Inside the desk's
// frame there is room for 1912x1004; a 1280 wide window can start no further right than 1920 - 4 -
// 1280 = 636.
TEST(RememberedGeometry, KeptOnTheScreensThereAreNow)
{
    const QMargins frame{4, 32, 4, 4};
    const QRect desk(0, 0, 1920, 1040);
    const QRect rightOfDesk(1920, 0, 1280, 984);
    // At these limits place plus size no longer fits an int, and signed overflow is undefined in
    // C++; the expected result is still the whole room inside the frame.
    constexpr int kMost = std::numeric_limits<int>::max();
    constexpr int kLeast = std::numeric_limits<int>::min();
    const RememberedCase cases[] = {
        {"where it was, as it was", {40, 60}, {1500, 900}, {desk}, QRect(40, 60, 1500, 900)},
        {"99999x99999: as large as the screen leaves room for",
         {0, 0},
         {99999, 99999},
         {desk},
         QRect(4, 32, 1912, 1004)},
        {"off the right edge: moved back on", {1800, 100}, {1280, 768}, {desk}, QRect(636, 100, 1280, 768)},
        {"above the top: the title bar kept on the screen",
         {100, -500},
         {1280, 768},
         {desk},
         QRect(100, 32, 1280, 768)},
        {"on the second screen: kept there and fitted to it",
         {2000, 50},
         {1600, 1000},
         {desk, rightOfDesk},
         QRect(1924, 32, 1272, 948)},
        {"its screen unplugged: on the first", {5000, 50}, {1280, 768}, {desk}, QRect(636, 50, 1280, 768)},
        {"smaller than the smallest: the smallest", {10, 40}, {300, 200}, {desk}, QRect(10, 40, 1024, 600)},
        {"the largest numbers an int holds",
         {kMost, kMost},
         {kMost, kMost},
         {desk},
         QRect(4, 32, 1912, 1004)},
        {"the least numbers an int holds",
         {kLeast, kLeast},
         {kMost, kMost},
         {desk},
         QRect(4, 32, 1912, 1004)},
        {"no width: nothing remembered", {10, 40}, {0, 768}, {desk}, std::nullopt},
        {"a negative height: nothing remembered", {10, 40}, {1280, -768}, {desk}, std::nullopt},
        {"no screen: nothing to keep it to", {10, 40}, {1280, 768}, {}, std::nullopt},
    };
    for (const RememberedCase& c : cases)
        EXPECT_EQ(rememberedGeometryOnScreens(c.place, c.size, c.screens, frame), c.expected) << c.name;
}

}  // namespace
}  // namespace lumivex::session
