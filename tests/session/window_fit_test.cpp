#include <gtest/gtest.h>

#include "session/window_fit.h"

namespace lumivex::session {
namespace {

constexpr QSize kOverview{1020, 720};
constexpr double kScaleTolerance = 1e-9;

struct ScaleCase {
    const char* name;
    QSize window;
    double scale;
};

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

}  // namespace
}  // namespace lumivex::session
