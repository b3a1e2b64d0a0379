#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "charts/label_placer.h"
#include "charts/text_size_estimate.h"

namespace lumivex::charts {
namespace {

constexpr double kExactPx = 1e-9;
constexpr TextSize kLabelSize{40.0, 10.0};
constexpr Box kArea{0.0, 0.0, 200.0, 200.0};

// A label for a point with a 4 x 4 px box around (x, y), written by the
// chart to the point's right: its box starts 4 px right of the point, 2 px
// clear of the point's box.
ChartLabel labelAt(std::string id, LabelPriority priority, double x, double y, double magnitude = 0.0,
                   bool droppable = false)
{
    return ChartLabel{id,
                      id,
                      Colour::Black,
                      8,
                      priority,
                      magnitude,
                      droppable,
                      Box{x - 2.0, y - 2.0, x + 2.0, y + 2.0},
                      CanvasPoint{x + 4.0, y},
                      TextAnchor::West};
}

struct Placed {
    std::vector<ChartLabel> labels;
    LabelPlacement placement;

    const PlacedLabel* find(const std::string& id) const
    {
        for (const PlacedLabel& placed : placement.placed) {
            if (labels[placed.label].id == id)
                return &placed;
        }
        return nullptr;
    }
    bool wasDropped(const std::string& id) const
    {
        return std::any_of(placement.dropped.begin(), placement.dropped.end(),
                           [&](std::size_t index) { return labels[index].id == id; });
    }
};

Placed place(std::vector<ChartLabel> labels, const std::vector<Box>& obstacles = {}, const Box& area = kArea,
             LabelMemory* memory = nullptr)
{
    const std::vector<TextSize> sizes(labels.size(), kLabelSize);
    LabelPlacement placement = placeLabels(labels, sizes, obstacles, area, memory);
    return Placed{std::move(labels), std::move(placement)};
}

void expectBox(const Box& actual, const Box& expected, const std::string& what)
{
    EXPECT_NEAR(actual.x1, expected.x1, kExactPx) << what;
    EXPECT_NEAR(actual.y1, expected.y1, kExactPx) << what;
    EXPECT_NEAR(actual.x2, expected.x2, kExactPx) << what;
    EXPECT_NEAR(actual.y2, expected.y2, kExactPx) << what;
}

bool covers(const Box& a, const Box& b)
{
    return a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2;
}

// The chart's place of a label at (100, 100): x 104..144, y 95..105. Taken,
// the next free spot is left of the point: the right side and both right
// corners touch the first label, and x 57..97 keeps 1 px from the point's
// box (98..102).
constexpr Box kDesignAt100{104.0, 95.0, 144.0, 105.0};
constexpr Box kLeftOf100{57.0, 95.0, 97.0, 105.0};

struct PriorityCase {
    const char* name;
    ChartLabel winner;
    ChartLabel loser;
};

TEST(LabelPlacer, OfTwoLabelsOnOnePointTheHigherPriorityKeepsTheChartsPlace)
{
    const PriorityCase cases[] = {
        {"body over constellation", labelAt("木星", LabelPriority::Body, 100, 100),
         labelAt("しし", LabelPriority::Constellation, 100, 100)},
        {"constellation over named star", labelAt("おうし", LabelPriority::Constellation, 100, 100),
         labelAt("アルデバラン", LabelPriority::NamedStar, 100, 100, 0.9)},
        {"brighter named star first", labelAt("ベガ", LabelPriority::NamedStar, 100, 100, 0.0),
         labelAt("デネブ", LabelPriority::NamedStar, 100, 100, 1.3)},
        {"named star over Messier", labelAt("アルタイル", LabelPriority::NamedStar, 100, 100, 0.8),
         labelAt("M11", LabelPriority::Messier, 100, 100)},
        {"Messier over NGC", labelAt("M31", LabelPriority::Messier, 100, 100),
         labelAt("NGC253", LabelPriority::Ngc, 100, 100)},
    };
    for (const PriorityCase& c : cases) {
        // Either order of giving them: the priority decides, not the order.
        for (const bool loserFirst : {true, false}) {
            const Placed placed = loserFirst ? place({c.loser, c.winner}) : place({c.winner, c.loser});
            const std::string what = std::string(c.name) + (loserFirst ? ", loser given first" : "");
            const PlacedLabel* winner = placed.find(c.winner.id);
            const PlacedLabel* loser = placed.find(c.loser.id);
            ASSERT_NE(winner, nullptr) << what;
            ASSERT_NE(loser, nullptr) << what;
            expectBox(winner->box, kDesignAt100, what);
            expectBox(loser->box, kLeftOf100, what);
            EXPECT_FALSE(winner->leader) << what;
            EXPECT_FALSE(loser->leader) << what;
        }
    }
}

// Four walls round the point (98..102) leave a hole 97..103: no spot beside
// it, nor in the first six rings, is free; the seventh ring's right side
// (x from 102 + 1 + 7 * 6 = 145) clears the wall's edge at 140 by the gap.
const std::vector<Box> kWalls{{60, 60, 97, 140}, {103, 60, 140, 140}, {97, 60, 103, 97}, {97, 103, 103, 140}};

TEST(LabelPlacer, ALabelWithNoRoomBesideItsPointGoesFurtherOutWithALeaderLine)
{
    const Placed placed = place({labelAt("M42", LabelPriority::Messier, 100, 100)}, kWalls);
    const PlacedLabel* label = placed.find("M42");
    ASSERT_NE(label, nullptr);
    expectBox(label->box, Box{145, 95, 185, 105}, "M42");
    ASSERT_TRUE(label->leader);
    // From the point's box to the nearest point of the label's box.
    EXPECT_NEAR(label->leader->from.x, 102.0, kExactPx);
    EXPECT_NEAR(label->leader->from.y, 100.0, kExactPx);
    EXPECT_NEAR(label->leader->to.x, 145.0, kExactPx);
    EXPECT_NEAR(label->leader->to.y, 100.0, kExactPx);
    EXPECT_FALSE(label->crowded);
}

struct DropCase {
    const char* name;
    LabelPriority priority;
    double magnitude;
    bool droppable;
    bool expectDropped;
};

TEST(LabelPlacer, OnlyDroppableLabelsAreLeftOutAndOthersAreWrittenEvenWhenCrowded)
{
    // Behind the walls, a droppable label looks too close to find room.
    const DropCase walled[] = {
        {"Sun", LabelPriority::Body, 0.0, false, false},
        {"constellation", LabelPriority::Constellation, 0.0, false, false},
        {"bright named star", LabelPriority::NamedStar, 0.5, false, false},
        {"Messier", LabelPriority::Messier, 0.0, false, false},
        {"faint named star", LabelPriority::NamedStar, 3.3, true, true},
        {"NGC", LabelPriority::Ngc, 0.0, true, true},
    };
    for (const DropCase& c : walled) {
        const Placed placed =
            place({labelAt(c.name, c.priority, 100, 100, c.magnitude, c.droppable)}, kWalls);
        EXPECT_EQ(placed.wasDropped(c.name), c.expectDropped) << c.name;
        EXPECT_EQ(placed.find(c.name) != nullptr, !c.expectDropped) << c.name;
    }

    // An area the size of one label: the second finds no room anywhere and,
    // as it may not be left out, sits at the chart's place over the first.
    const Box tight{100.0, 90.0, 150.0, 110.0};
    const Placed crowded = place({labelAt("おおぐま", LabelPriority::Constellation, 100, 100),
                                  labelAt("月", LabelPriority::Body, 100, 100)},
                                 {}, tight);
    const PlacedLabel* moon = crowded.find("月");
    const PlacedLabel* bear = crowded.find("おおぐま");
    ASSERT_NE(moon, nullptr);
    ASSERT_NE(bear, nullptr);
    EXPECT_FALSE(moon->crowded);
    EXPECT_TRUE(bear->crowded);
    expectBox(bear->box, kDesignAt100, "crowded");
    EXPECT_TRUE(crowded.placement.dropped.empty());
}

TEST(LabelPlacer, APointOutsideTheAreaGetsNoLabel)
{
    const Placed placed = place(
        {labelAt("M1", LabelPriority::Messier, 250, 100), labelAt("M2", LabelPriority::Messier, 100, -5)});
    EXPECT_TRUE(placed.placement.placed.empty());
    EXPECT_EQ(placed.placement.offChart.size(), 2u);
    EXPECT_TRUE(placed.placement.dropped.empty());
}

// Many labels of every priority on a crowded field, as a seeded generator
// scatters them.
std::vector<ChartLabel> scatteredLabels(unsigned seed)
{
    std::mt19937 generator(seed);
    std::uniform_real_distribution<double> position(10.0, 190.0);
    std::uniform_int_distribution<int> priority(0, 4);
    std::vector<ChartLabel> labels;
    for (int i = 0; i < 60; ++i) {
        const auto p = static_cast<LabelPriority>(priority(generator));
        const double x = position(generator);
        const double y = position(generator);
        labels.push_back(labelAt("L" + std::to_string(i), p, x, y, 0.0,
                                 p == LabelPriority::Ngc || p == LabelPriority::NamedStar));
    }
    return labels;
}

TEST(LabelPlacer, TheSameLabelsGiveTheSamePlacementAndNoneCoversAnother)
{
    for (const unsigned seed : {1u, 2u, 3u}) {
        const Placed first = place(scatteredLabels(seed));
        const Placed second = place(scatteredLabels(seed));
        ASSERT_EQ(first.placement.placed.size(), second.placement.placed.size()) << seed;
        EXPECT_EQ(first.placement.dropped, second.placement.dropped) << seed;
        for (std::size_t i = 0; i < first.placement.placed.size(); ++i) {
            EXPECT_EQ(first.placement.placed[i].label, second.placement.placed[i].label) << seed;
            expectBox(first.placement.placed[i].box, second.placement.placed[i].box,
                      "seed " + std::to_string(seed));
        }

        std::vector<Box> placedBoxes;
        for (const PlacedLabel& placed : first.placement.placed) {
            if (placed.crowded)
                continue;
            for (const Box& other : placedBoxes)
                EXPECT_FALSE(covers(placed.box, other)) << first.labels[placed.label].id;
            for (const ChartLabel& label : first.labels)
                EXPECT_FALSE(covers(placed.box, label.point)) << first.labels[placed.label].id;
            placedBoxes.push_back(placed.box);
        }
    }
}

TEST(LabelPlacer, ALabelMovesOnlyWhenItsOwnPlaceIsTakenAndStaysWhereItWent)
{
    LabelMemory memory;
    const auto sky = [](double jupiterX, double jupiterY) {
        return std::vector<ChartLabel>{labelAt("こと", LabelPriority::Constellation, 30, 30),
                                       labelAt("わし", LabelPriority::Constellation, 30, 150),
                                       labelAt("はくちょう", LabelPriority::Constellation, 100, 100),
                                       labelAt("木星", LabelPriority::Body, jupiterX, jupiterY)};
    };
    const Placed before = place(sky(150, 170), {}, kArea, &memory);
    for (const char* id : {"こと", "わし", "はくちょう"})
        EXPECT_FALSE(before.find(id)->leader) << id;
    expectBox(before.find("はくちょう")->box, kDesignAt100, "before");

    // Jupiter comes just right of the swan's point: its dot covers the name's
    // place, so the name moves to the first free spot, the upper right corner
    // (x 103..143, y 100 - 2 - 1 - 10 = 87..97, clear of Jupiter's label at
    // 98..108). Jupiter's label keeps its spot to the right of its point; the
    // other names stay put.
    const Placed during = place(sky(110, 103), {}, kArea, &memory);
    for (const char* id : {"こと", "わし"})
        expectBox(during.find(id)->box, before.find(id)->box, id);
    expectBox(during.find("木星")->box, Box{114.0, 98.0, 154.0, 108.0}, "Jupiter");
    expectBox(during.find("はくちょう")->box, Box{103.0, 87.0, 143.0, 97.0}, "during");

    // Jupiter moves on: the swan's name stays where it went.
    const Placed after = place(sky(150, 170), {}, kArea, &memory);
    expectBox(after.find("はくちょう")->box, during.find("はくちょう")->box, "after");
    for (const char* id : {"こと", "わし"})
        expectBox(after.find(id)->box, before.find(id)->box, id);
}

struct EstimateCase {
    const char* text;
    int pointSize;
    double widthPx;
    double heightPx;
};

TEST(TextSizeEstimate, KanaAndKanjiTakeAnEmOtherCharactersSixTenths)
{
    // An em is pointSize * 96 / 72 px; a line 1.4 em.
    const EstimateCase cases[] = {
        {"M42", 9, 3 * 0.6 * 12.0, 1.4 * 12.0},
        {"オリオン", 9, 4 * 12.0, 1.4 * 12.0},
        {"オリオン座(Ori)", 12, (5 + 5 * 0.6) * 16.0, 1.4 * 16.0},
        {"♃木星", 0, 3 * 12.0, 1.4 * 12.0},  // the default size is 9 points
        {"M42\nオリオン", 9, 4 * 12.0, 2 * 1.4 * 12.0},
    };
    for (const EstimateCase& c : cases) {
        const TextSize size = estimatedTextSize(c.text, c.pointSize);
        EXPECT_NEAR(size.widthPx, c.widthPx, 1e-9) << c.text;
        EXPECT_NEAR(size.heightPx, c.heightPx, 1e-9) << c.text;
    }
}

}  // namespace
}  // namespace lumivex::charts
