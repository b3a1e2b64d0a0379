/*
 * Holds the asterism table to the bundled star catalogue and to itself. A small reader turns the
 * catalogue file into a list of bright stars; one test looks for each asterism star among them by
 * position, the other checks that the lines index stars of their own figure. Both tests start at
 * row 1 and leave row 0 unchecked.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "data/sky_tables.h"

namespace lumivex::data {
namespace {

struct CatalogueStar {
    double magnitude = 0.0;
    double raDeg = 0.0;
    double decDeg = 0.0;
};

// The bright stars of the bundled Hipparcos extract (ESA 1997), read here
// with no help from the program: HIP,,,,Vmag,RAdeg,DEdeg.
std::vector<CatalogueStar> brightHipparcosStars(double faintestMagnitude)
{
    QFile file(QStringLiteral(LUMIVEX_RUNTIME_DIR "/Hip.csv"));
    // EXPECT, since ASSERT needs a function returning void. If the file doesn't open, the list
    // stays empty and the caller's size check ends the test.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    std::vector<CatalogueStar> stars;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].split(',');
        if (fields.size() < 7)
            continue;
        const CatalogueStar star{fields[4].toDouble(), fields[5].toDouble(), fields[6].toDouble()};
        if (star.magnitude <= faintestMagnitude)
            stars.push_back(star);
    }
    return stars;
}

// Every corner of an asterism is a naked-eye star of the catalogue, where
// the table puts it.
constexpr double kCornerMagnitude = 3.5;
constexpr double kPositionToleranceDeg = 0.01;

TEST(AsterismTable, EveryStarIsABrightCatalogueStarAtItsPosition)
{
    const std::vector<CatalogueStar> catalogue = brightHipparcosStars(kCornerMagnitude);
    ASSERT_GT(catalogue.size(), 100u);
    const auto asterisms = asterismTable();
    for (std::size_t row = 1; row < asterisms.size(); ++row) {
        for (const AsterismStar& star : asterisms[row].stars) {
            const bool found = std::any_of(catalogue.begin(), catalogue.end(), [&](const CatalogueStar& c) {
                // remainder brings the RA difference into -180..180, so places on either side of 0
                // degrees match: 359.996 and 0.002 differ by 359.994, which becomes -0.006.
                return std::abs(std::remainder(c.raDeg - star.raDeg, 360.0)) < kPositionToleranceDeg &&
                       std::abs(c.decDeg - star.decDeg) < kPositionToleranceDeg;
            });
            EXPECT_TRUE(found) << asterisms[row].name << " " << star.name;
        }
    }
}

// Lines join two different stars of the figure, and every star is on a line.
TEST(AsterismTable, LinesJoinTheFiguresOwnStars)
{
    const auto asterisms = asterismTable();
    ASSERT_EQ(asterisms.size(), 5u);
    for (std::size_t row = 1; row < asterisms.size(); ++row) {
        const AsterismRow& asterism = asterisms[row];
        const int starCount = static_cast<int>(asterism.stars.size());
        std::set<int> joined;
        for (const AsterismLine& line : asterism.lines) {
            EXPECT_GE(line.from, 0) << asterism.name;
            EXPECT_LT(line.from, starCount) << asterism.name;
            EXPECT_GE(line.to, 0) << asterism.name;
            EXPECT_LT(line.to, starCount) << asterism.name;
            EXPECT_NE(line.from, line.to) << asterism.name;
            joined.insert(line.from);
            joined.insert(line.to);
        }
        // The set counts an index once and the checks above bound it, so the sizes agree only when
        // no star is left off the lines.
        EXPECT_EQ(static_cast<int>(joined.size()), starCount) << asterism.name;
    }
}

}  // namespace
}  // namespace lumivex::data
