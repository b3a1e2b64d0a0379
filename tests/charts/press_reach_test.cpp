#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "charts/hit_boxes.h"
#include "charts/press_reach.h"

namespace lumivex::charts {
namespace {

using Reached = std::vector<std::size_t>;

struct ReachCase {
    const char* name;
    std::vector<PixelBox> dots;
    CanvasPoint press;
    Reached expected;  // indices into dots, nearest first
};

// A 7-pixel marker covering pixels 10..16 (its right edge at x = 17).
constexpr PixelBox kMarker{10, 10, 16, 16};

TEST(PressReach, HandMadeCases)
{
    const ReachCase cases[] = {
        {"on the only dot", {kMarker}, {13.5, 13.5}, {0}},
        {"on the dot's last pixel", {kMarker}, {16.9, 16.9}, {0}},
        {"3 px right of the dot", {kMarker}, {20.0, 13.0}, {0}},
        {"exactly 6 px right of the dot", {kMarker}, {23.0, 13.0}, {0}},
        {"7 px right of the dot: empty sky", {kMarker}, {24.0, 13.0}, {}},
        {"diagonal 3,4 from the corner is 5 px", {kMarker}, {20.0, 21.0}, {0}},
        {"diagonal 5,5 from the corner is 7.1 px", {kMarker}, {22.0, 22.0}, {}},
        {"no markers at all", {}, {13.0, 13.0}, {}},
        // Nearest wins: a press on one dot answers it alone, the other close by or not.
        {"on the first dot, the second 3 px away",
         {PixelBox{10, 10, 13, 13}, PixelBox{17, 10, 20, 13}},
         {12.0, 12.0},
         {0}},
        {"on the second dot, the first 3 px away",
         {PixelBox{10, 10, 13, 13}, PixelBox{17, 10, 20, 13}},
         {18.0, 12.0},
         {1}},
        {"beside the first, the second beyond reach",
         {PixelBox{10, 10, 13, 13}, PixelBox{30, 10, 33, 13}},
         {16.0, 12.0},
         {0}},
        // Two within reach and on neither: a choice, the nearer first.
        {"between two, nearer the second",
         {PixelBox{10, 10, 13, 13}, PixelBox{20, 10, 23, 13}},
         {18.0, 12.0},
         {1, 0}},
        {"between two, nearer the first",
         {PixelBox{10, 10, 13, 13}, PixelBox{20, 10, 23, 13}},
         {15.0, 12.0},
         {0, 1}},
        // On two overlapping dots at once: a choice of both, the one whose middle is nearer first.
        {"on two overlapping dots",
         {PixelBox{10, 10, 14, 14}, PixelBox{12, 12, 16, 16}},
         {14.5, 14.5},
         {1, 0}},
        {"on the overlap's corner nearer the first",
         {PixelBox{10, 10, 14, 14}, PixelBox{12, 12, 16, 16}},
         {12.2, 12.2},
         {0, 1}},
        // Only the dots under the press, not the third one close by.
        {"on two dots, a third within reach",
         {PixelBox{10, 10, 14, 14}, PixelBox{12, 12, 16, 16}, PixelBox{19, 12, 22, 16}},
         {14.5, 14.5},
         {1, 0}},
    };
    for (const ReachCase& c : cases)
        EXPECT_EQ(markersReached(c.dots, c.press), c.expected) << c.name;
}

TEST(PressReach, DistanceToABox)
{
    EXPECT_DOUBLE_EQ(distanceToBox(kMarker, {13.0, 13.0}), 0.0);
    EXPECT_DOUBLE_EQ(distanceToBox(kMarker, {7.0, 13.0}), 3.0);   // left of the first pixel
    EXPECT_DOUBLE_EQ(distanceToBox(kMarker, {20.0, 13.0}), 3.0);  // right of the last pixel's edge
    EXPECT_DOUBLE_EQ(distanceToBox(kMarker, {13.0, 5.0}), 5.0);
    EXPECT_DOUBLE_EQ(distanceToBox(kMarker, {20.0, 21.0}), 5.0);  // 3-4-5 from the lower right corner
}

TEST(PressReach, AWiderReachTakesInMore)
{
    const std::vector<PixelBox> dots{kMarker};
    EXPECT_EQ(markersReached(dots, {26.0, 13.0}, 6.0), Reached{});
    EXPECT_EQ(markersReached(dots, {26.0, 13.0}, 9.0), Reached{0});
}

// The overview's featured markers for M81 and M82, worked out here from the
// chart's design (pole at (360, 360), 34/15 px per degree from the pole,
// RA 0h straight below it, clockwise; a 4-px marker whose top-left corner
// is the object's point): they overlap, and each can still be pressed.
PixelBox overviewMessierBox(double raDeg, double decDeg)
{
    const double radiusPx = (90.0 - decDeg) * 34.0 / 15.0;
    const double angle = (raDeg + 90.0) * std::numbers::pi / 180.0;
    const double x = 360.0 + radiusPx * std::cos(angle);
    const double y = 360.0 + radiusPx * std::sin(angle);
    return PixelBox{static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)),
                    static_cast<int>(std::ceil(x + 4.0)), static_cast<int>(std::ceil(y + 4.0))};
}

TEST(PressReach, M81AndM82OnTheOverviewAreBothReachable)
{
    const std::vector<PixelBox> dots{overviewMessierBox(148.6, 69.0), overviewMessierBox(149.0, 69.7)};
    // By hand: M81 at (335.20, 319.37), M82 at (336.30, 320.56).
    ASSERT_EQ(dots[0], (PixelBox{335, 319, 340, 324}));
    ASSERT_EQ(dots[1], (PixelBox{336, 320, 341, 325}));
    for (const CanvasPoint& centre : {CanvasPoint{337.2, 321.4}, CanvasPoint{338.3, 322.6}}) {
        const Reached reached = markersReached(dots, centre);
        ASSERT_EQ(reached.size(), 2u) << "a press at either centre offers both";
        EXPECT_NE(reached[0], reached[1]);
    }
    EXPECT_EQ(markersReached(dots, {335.5, 319.5}), Reached{0}) << "M81's own corner";
    EXPECT_EQ(markersReached(dots, {341.5, 325.5}), Reached{1}) << "M82's own corner";
}

// A press the canvas gave to one marker selects that marker's row, also
// where other boxes hold the point or share the very same box.
TEST(PressReach, APressGivenToAMarkerSelectsItsRow)
{
    const PixelBox shared{20, 20, 24, 24};
    const HitBoxTable table{std::nullopt, PixelBox{18, 18, 23, 23}, shared, shared, PixelBox{40, 40, 44, 44}};
    struct {
        const char* name;
        std::optional<PixelBox> markerBox;
        int sameBoxBefore;
        std::optional<int> row;
    } const cases[] = {
        {"no marker named: the first box holding the point", std::nullopt, 0, 1},
        {"the first of two with the same box", shared, 0, 2},
        {"the second of two with the same box", shared, 1, 3},
        {"a box far from the point", PixelBox{40, 40, 44, 44}, 0, 4},
        {"a box no row has", PixelBox{0, 0, 1, 1}, 0, std::nullopt},
        {"more alike than there are", shared, 2, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(resolvePress(table, 21.5, 21.5, c.markerBox, c.sameBoxBefore), c.row) << c.name;
}

}  // namespace
}  // namespace lumivex::charts
