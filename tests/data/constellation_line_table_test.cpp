/*
 * Checks the built-in table of constellation line segments for its own consistency and against the
 * bundled star catalogue and the star name table. Some tests read the rows directly; those that
 * care about positions alone take them from endpoints(), which flattens the segments into points.
 * Row 0 is an empty row, so loops over segments start at row 1. near() compares points under one
 * of two tolerances: the wide one asks whether two positions mean the same star, the tight one
 * whether they were written with the same numbers.
 */
#include "data/sky_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace lumivex::data {
namespace {

// Two positions this close, in RA and in Dec, are the same star.
constexpr double kSameStarDeg = 0.002;
// A star used twice is written with the same numbers both times.
constexpr double kSameNumbersDeg = 1e-9;

// Serves for segment ends and for catalogue stars alike, so that near() can compare one with the
// other.
struct Point {
    double raDeg;
    double decDeg;
};

// Tests RA and Dec separately, bounds included, which makes a box and not an angular distance. RA
// is compared as a plain number: 359.9995 and 0.0005 count as 359.999 apart.
bool near(Point a, Point b, double toleranceDeg)
{
    return std::abs(a.raDeg - b.raDeg) <= toleranceDeg && std::abs(a.decDeg - b.decDeg) <= toleranceDeg;
}

// Row r gives the points at 2(r - 1) and 2(r - 1) + 1, so 673 segments give 1346 points. A star
// used by several segments appears once for each use; the tests for repeated and shared stars rely
// on that.
std::vector<Point> endpoints()
{
    std::vector<Point> points;
    const auto table = constellationLineTable();
    // Starting at row 0 would add two false points at RA 0, Dec 0.
    for (std::size_t row = 1; row < table.size(); ++row) {
        points.push_back({table[row].ra1Deg, table[row].dec1Deg});
        points.push_back({table[row].ra2Deg, table[row].dec2Deg});
    }
    return points;
}

// Fields 5 and 6 of every row of the bundled catalogue but its header, sorted by Dec.
std::vector<Point> catalogueStars()
{
    // If the file can't be opened, the reads below fail and the result is empty; the caller's
    // check on the number of stars reports it.
    std::ifstream file(LUMIVEX_RUNTIME_DIR "/Hip.csv");
    std::vector<Point> stars;
    std::string line;
    std::getline(file, line);
    while (std::getline(file, line)) {
        std::vector<std::string> fields;
        std::stringstream record(line);
        for (std::string field; std::getline(record, field, ',');)
            fields.push_back(field);
        // std::getline yields no field after a trailing comma, so a row with an empty last field
        // splits into six and is left out before std::stod could throw on it.
        if (fields.size() == 7)
            stars.push_back({std::stod(fields[5]), std::stod(fields[6])});
    }
    // The order lets the endpoint test search a narrow band of Dec instead of the whole catalogue
    // for each point.
    std::sort(stars.begin(), stars.end(), [](Point a, Point b) { return a.decDeg < b.decDeg; });
    return stars;
}

// Segments per figure, figures 1 to 89 (Serpens: head 74, tail 75).
constexpr std::array<int, 89> kSegmentsPerFigure{
    5,  1, 2,  8,  14, 7, 3, 6, 9,  2,  5,  9, 14, 4,  16, 6,  20, 2,  2,  17, 1,  5, 6,
    2,  9, 6,  9,  2,  6, 1, 9, 5,  5,  14, 4, 27, 1,  16, 9,  18, 2,  18, 4,  3,  6, 10,
    14, 5, 4,  13, 7,  5, 1, 2, 6,  4,  5,  3, 7,  21, 13, 14, 10, 11, 2,  6,  19, 7, 2,
    4,  3, 12, 5,  7,  4, 1, 4, 24, 12, 1,  3, 3,  3,  19, 7,  10, 12, 7,  1,
};

TEST(ConstellationLineTable, HasAnEmptyRowZeroAnd673Segments)
{
    const auto table = constellationLineTable();
    // Stops the test on a wrong size, since the lines below read row 0. 674 is that row and 673
    // segments.
    ASSERT_EQ(table.size(), 674u);
    EXPECT_EQ(table[0].figure, 0);
    EXPECT_EQ(table[0].ra1Deg, 0.0);
    EXPECT_EQ(table[0].dec1Deg, 0.0);
    EXPECT_EQ(table[0].ra2Deg, 0.0);
    EXPECT_EQ(table[0].dec2Deg, 0.0);
}

TEST(ConstellationLineTable, FiguresAscendWithTheirSegmentCounts)
{
    const auto table = constellationLineTable();
    std::array<int, 89> counts{};
    for (std::size_t row = 1; row < table.size(); ++row) {
        SCOPED_TRACE(row);
        const int figure = table[row].figure;
        // These two checks stop the test because figure - 1 is an index into counts: 0 or 90 would
        // write outside the array.
        ASSERT_GE(figure, 1);
        ASSERT_LE(figure, 89);
        if (row > 1) {
            EXPECT_GE(figure, table[row - 1].figure);
        }
        ++counts[static_cast<std::size_t>(figure - 1)];
    }
    EXPECT_EQ(counts, kSegmentsPerFigure);
}

// Compares with exact equality, so a row must hold the very doubles these literals give. Rows 304
// and 306 are one segment drawn in both directions, so dropping such repeats from the table would
// shift the later rows and fail here.
TEST(ConstellationLineTable, TellingRows)
{
    struct Expected {
        std::size_t row;
        ConstellationLine line;
    };
    const Expected expected[] = {
        {1, {1, 2.09708, 29.09056, 9.83208, 30.86083}},
        {6, {2, 156.78792, -31.06778, 149.71792, -35.89111}},
        {75, {13, 160.88375, -60.56667, 167.1475, -58.975}},
        {191, {28, 187.79125, -57.11333, 186.64958, -63.09917}},
        {304, {40, 266.61458, 27.72056, 269.44125, 29.24778}},
        {306, {40, 269.44125, 29.24778, 266.61458, 27.72056}},
        {418, {58, 341.51375, -81.38167, 216.72875, -83.66778}},
        {461, {62, 3.30917, 15.18361, 346.19042, 15.20528}},
        {556, {74, 237.405, -3.43028, 237.70417, 4.47778}},
        {563, {75, 284.055, 4.20361, 275.3275, -2.89889}},
        {616, {83, 349.3575, -58.23583, 5.01792, -64.87472}},
        {637, {85, 37.95292, 89.26417, 263.05375, 86.58639}},
        {673, {89, 292.17625, 24.665, 300.27542, 27.75361}},
    };
    const auto table = constellationLineTable();
    for (const auto& e : expected) {
        SCOPED_TRACE(e.row);
        const auto& row = table[e.row];
        EXPECT_EQ(row.figure, e.line.figure);
        EXPECT_EQ(row.ra1Deg, e.line.ra1Deg);
        EXPECT_EQ(row.dec1Deg, e.line.dec1Deg);
        EXPECT_EQ(row.ra2Deg, e.line.ra2Deg);
        EXPECT_EQ(row.dec2Deg, e.line.dec2Deg);
    }
}

// When the two RAs differ by more than 180 degrees, the shorter way between them passes RA 0. In
// row 461 they are 3.30917 and 346.19042, 342.88 apart as numbers but 17.12 across zero.
TEST(ConstellationLineTable, ExactlyTheListedRowsCrossRaZero)
{
    const auto table = constellationLineTable();
    std::vector<std::size_t> crossing;
    for (std::size_t row = 1; row < table.size(); ++row) {
        if (std::abs(table[row].ra1Deg - table[row].ra2Deg) > 180.0)
            crossing.push_back(row);
    }
    EXPECT_EQ(crossing, (std::vector<std::size_t>{461, 472, 516, 536, 537, 616, 617, 637}));
}

TEST(ConstellationLineTable, CoordinatesInRangeWithAtMostFiveDecimals)
{
    for (const Point p : endpoints()) {
        SCOPED_TRACE(testing::Message() << p.raDeg << ", " << p.decDeg);
        EXPECT_GE(p.raDeg, 0.0);
        EXPECT_LT(p.raDeg, 360.0);
        EXPECT_GE(p.decDeg, -90.0);
        EXPECT_LE(p.decDeg, 90.0);
        // A value with at most five decimals is whole after scaling by 1e5. The slack of 1e-6
        // absorbs binary rounding, as 29.09056 has no exact double.
        for (const double value : {p.raDeg, p.decDeg})
            EXPECT_NEAR(value * 1e5, std::round(value * 1e5), 1e-6);
    }
}

TEST(ConstellationLineTable, NoSegmentHasZeroLength)
{
    const auto table = constellationLineTable();
    for (std::size_t row = 1; row < table.size(); ++row) {
        SCOPED_TRACE(row);
        // The wide tolerance also catches a segment that joins two slightly different writings of
        // one star.
        EXPECT_FALSE(near({table[row].ra1Deg, table[row].dec1Deg}, {table[row].ra2Deg, table[row].dec2Deg},
                          kSameStarDeg));
    }
}

TEST(ConstellationLineTable, EveryEndpointIsAStarOfTheBundledCatalogue)
{
    const std::vector<Point> stars = catalogueStars();
    ASSERT_GT(stars.size(), 90000u);
    for (const Point p : endpoints()) {
        SCOPED_TRACE(testing::Message() << p.raDeg << ", " << p.decDeg);
        // Jumps to the first star not below the band and walks up from there: for Dec 29.09056 the
        // band runs from 29.08856 to 29.09256, and near() then decides on RA as well.
        auto it = std::lower_bound(stars.begin(), stars.end(), p.decDeg - kSameStarDeg,
                                   [](Point star, double dec) { return star.decDeg < dec; });
        bool found = false;
        for (; !found && it != stars.end() && it->decDeg <= p.decDeg + kSameStarDeg; ++it)
            found = near(*it, p, kSameStarDeg);
        EXPECT_TRUE(found);
    }
}

// Compares all pairs, 1346 x 1345 / 2 = 905,185 of them. RA 81.573 in one row and 81.574 in
// another, at the same Dec, would fail: within 0.002, but not within 1e-9.
TEST(ConstellationLineTable, AStarUsedTwiceIsWrittenTheSameWay)
{
    const std::vector<Point> points = endpoints();
    for (std::size_t i = 0; i < points.size(); ++i) {
        for (std::size_t j = i + 1; j < points.size(); ++j) {
            if (near(points[i], points[j], kSameStarDeg)) {
                EXPECT_TRUE(near(points[i], points[j], kSameNumbersDeg))
                    << points[i].raDeg << ", " << points[i].decDeg << " and " << points[j].raDeg << ", "
                    << points[j].decDeg;
            }
        }
    }
}

TEST(ConstellationLineTable, SharedStarsOfNeighbouringFigures)
{
    const std::vector<Point> points = endpoints();
    const auto count = [&](Point star) {
        return std::count_if(points.begin(), points.end(),
                             [&](Point p) { return near(p, star, kSameNumbersDeg); });
    };
    EXPECT_GE(count({2.09708, 29.09056}), 2);  // Alpheratz: Andromeda and Pegasus
    EXPECT_GE(count({81.573, 28.6075}), 2);    // Elnath: Auriga and Taurus
}

TEST(ConstellationLineTable, EveryNamedStarIsAnEndpoint)
{
    const std::vector<Point> points = endpoints();
    const auto names = starNameTable();
    // The empty row 0 and 32 named stars.
    ASSERT_EQ(names.size(), 33u);
    for (std::size_t row = 1; row < names.size(); ++row) {
        SCOPED_TRACE(row);
        const Point star{names[row].raDeg, names[row].decDeg};
        EXPECT_TRUE(
            std::any_of(points.begin(), points.end(), [&](Point p) { return near(p, star, kSameStarDeg); }));
    }
}

TEST(ConstellationLineTable, SegmentsOfAFigureMostlyContinueFromTheLastOne)
{
    const auto table = constellationLineTable();
    const auto same = [](double ra1, double dec1, double ra2, double dec2) {
        return near({ra1, dec1}, {ra2, dec2}, kSameNumbersDeg);
    };
    int pairs = 0;
    int sharing = 0;
    for (std::size_t row = 2; row < table.size(); ++row) {
        const auto& a = table[row - 1];
        const auto& b = table[row];
        // Neighbouring rows of different figures need not touch, so they are not counted as a
        // pair.
        if (a.figure != b.figure)
            continue;
        ++pairs;
        // Tries all four combinations of ends, so the direction in which a segment was written
        // does not matter.
        if (same(a.ra1Deg, a.dec1Deg, b.ra1Deg, b.dec1Deg) ||
            same(a.ra1Deg, a.dec1Deg, b.ra2Deg, b.dec2Deg) ||
            same(a.ra2Deg, a.dec2Deg, b.ra1Deg, b.dec1Deg) || same(a.ra2Deg, a.dec2Deg, b.ra2Deg, b.dec2Deg))
            ++sharing;
    }
    // A figure of n segments has n - 1 neighbouring pairs, so 89 figures give 673 - 89 = 584.
    EXPECT_EQ(pairs, 673 - 89);
    // More than three quarters in whole numbers: at least 439 of the 584 pairs.
    EXPECT_GT(sharing * 4, pairs * 3);
}

}  // namespace
}  // namespace lumivex::data
