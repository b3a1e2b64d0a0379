/*
 * Checks the chart model and the overview drawing without a window: tables go in as ChartInputs,
 * drawing goes to a recording canvas, and the hit boxes left behind are pressed through
 * resolveHit. The thread through the hit-box tests is that a slot number is a table row number, so
 * a table and its boxes must have equal length, row 0 included. The catalogue tests write a small
 * CSV into a temporary folder, read it into a model, and compare what inputs() hands out with the
 * catalogue the model holds.
 */
#include "charts/chart_model.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "data/sky_tables.h"
#include "support/recording_canvas.h"

namespace lumivex::charts {
namespace {

using testing::RecordingCanvas;

// Constellation labels on four rings of 24 hours each, far enough apart that
// no two markers overlap: 94 rows, more than the built-in table's 89.
std::vector<data::ConstellationRow> manyConstellations()
{
    // Row 0 stays blank, since table rows count from 1 here; 95 entries therefore give 94
    // constellations.
    std::vector<data::ConstellationRow> rows(95);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        rows[i].abbreviation = "Xxx";
        rows[i].japaneseName = "星座";
        // Row 30, for example, has 30 % 24 = 6 and 30 / 24 = 1, so it lies at RA 90, Dec 30. The
        // last row, 94, lies at RA 330, Dec -30, still north of the overview's edge at -60.
        rows[i].labelRaDeg = 15.0 * static_cast<double>(i % 24);
        rows[i].labelDecDeg = 60 - 30 * static_cast<int>(i / 24);
    }
    return rows;
}

// Designation, four empty columns, plot RA and plot Dec.
const std::vector<data::DeepSkyRecord> kThreeObjects = {
    data::DeepSkyRecord{},
    data::DeepSkyRecord{{"A", "", "", "", "", "10.0", "20.0"}},
    data::DeepSkyRecord{{"B", "", "", "", "", "100.0", "45.0"}},
    data::DeepSkyRecord{{"C", "", "", "", "", "250.0", "-20.0"}},
};

TEST(ChartModel, HitBoxTablesHaveASlotForEveryTableRow)
{
    const std::vector<data::ConstellationRow> constellations = manyConstellations();
    struct Case {
        const char* name;
        ChartInputs tables;
    } cases[] = {
        {"built-in tables",
         {data::constellationNameTable(),
          data::constellationLineTable(),
          data::messierTable(),
          data::ngcTable(),
          data::starNameTable(),
          {},
          nullptr}},
        {"a constellation table longer than the built-in one",
         {constellations, {}, kThreeObjects, kThreeObjects, {}, {}, nullptr}},
    };
    for (const Case& c : cases) {
        const ChartHitBoxes boxes = ChartModel(c.tables).emptyHitBoxes();
        EXPECT_EQ(boxes.constellationNameNo.size(), c.tables.constellationNameTbl.size()) << c.name;
        EXPECT_EQ(boxes.MessierNo.size(), c.tables.MessierTbl.size()) << c.name;
        EXPECT_EQ(boxes.ngcNo.size(), c.tables.NGCTbl.size()) << c.name;
        // Equal to a freshly made table of that length, so no slot holds a box before anything is
        // drawn.
        EXPECT_EQ(boxes.constellationNameNo, HitBoxTable(c.tables.constellationNameTbl.size())) << c.name;
    }
}

// A row added to a table finds its marker's box even when the hit-box table
// was made for a shorter one.
TEST(ChartModel, OverviewMarkersOfEveryRowCanBePressed)
{
    const std::vector<data::ConstellationRow> constellations = manyConstellations();
    const ChartInputs inputs{constellations, {}, kThreeObjects, {}, {}, {}, nullptr};
    // Both tables start too short on purpose, 90 slots for 95 rows and 2 for 4, so the drawing has
    // to lengthen them itself.
    HitBoxTable constellationBoxes(90);
    HitBoxTable messierBoxes(2);
    RecordingCanvas canvas;
    drawOverviewChart(canvas, disp_npole, inputs, OverviewHitBoxes{constellationBoxes, messierBoxes}, {});

    ASSERT_EQ(constellationBoxes.size(), constellations.size());
    for (std::size_t row = 1; row < constellations.size(); ++row) {
        ASSERT_TRUE(constellationBoxes[row].has_value()) << row;
        const PixelBox& box = *constellationBoxes[row];
        // The centre of each box must lead back to its own row; a box stored one slot off, or
        // covered by a neighbour, would give another number.
        EXPECT_EQ(resolveHit(constellationBoxes, (box.x1 + box.x2) / 2, (box.y1 + box.y2) / 2),
                  static_cast<int>(row))
            << row;
    }
    ASSERT_EQ(messierBoxes.size(), kThreeObjects.size());
    for (std::size_t row = 1; row < kThreeObjects.size(); ++row)
        EXPECT_TRUE(messierBoxes[row].has_value()) << row;
}

class CatalogueInFolder : public ::testing::Test {
protected:
    // Each call overwrites the same Hip.csv. The file is closed when `file` goes out of scope, so
    // the text is on disk before the caller reads the path. EXPECT is used because ASSERT cannot
    // return from a function with a result.
    std::string write(const QByteArray& text) const
    {
        const QString path = folder.filePath(QStringLiteral("Hip.csv"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(text), text.size());
        return path.toStdString();
    }

    QTemporaryDir folder;
};

TEST_F(CatalogueInFolder, ReadsTheStarsAndTheFaintestMagnitude)
{
    struct Case {
        const char* name;
        QByteArray text;
        std::size_t stars;
        double faintestMagnitude;
    } cases[] = {
        {"only bright stars: the normal scale's 9.5",
         "hip,a,b,c,mag,ra,dec\n1,,,,0.5,88.79,7.41\n2,,,,6.5,83.0,-5.0\n", 2, 9.5},
        {"a star of 11.25",
         "hip,a,b,c,mag,ra,dec\n1,,,,0.5,88.79,7.41\n2,,,,11.25,83.0,-5.0\n3,,,,7.0,1.0,1.0\n", 3, 11.25},
        {"no stars", "hip,a,b,c,mag,ra,dec\n", 0, 9.5},
    };
    for (const Case& c : cases) {
        // A new model for each case, so the 11.25 of one cannot carry over into the next.
        ChartModel model;
        ASSERT_EQ(model.readCatalogue(write(c.text)), std::nullopt) << c.name;
        EXPECT_EQ(model.inputs().stars.size(), c.stars) << c.name;
        EXPECT_DOUBLE_EQ(model.faintestMagnitude(), c.faintestMagnitude) << c.name;
        EXPECT_EQ(model.inputs().detailStarIndex, &model.catalogue().detailIndex()) << c.name;
    }
}

TEST_F(CatalogueInFolder, AFileThatCannotBeReadIsNamedAndTheStarsHeldStay)
{
    ChartModel model;
    // 10.5 is fainter than the 9.5 an empty catalogue gives, so a failed read that cleared the
    // stars would show in the magnitude too.
    ASSERT_EQ(model.readCatalogue(write("hip,a,b,c,mag,ra,dec\n1,,,,10.5,88.79,7.41\n")), std::nullopt);
    const std::string missing = folder.filePath(QStringLiteral("none.csv")).toStdString();

    const std::optional<std::string> error = model.readCatalogue(missing);

    ASSERT_TRUE(error.has_value());
    // rfind with position 0 matches only at the start, so this asks whether the message begins
    // with the path.
    EXPECT_EQ(error->rfind(missing + " を読めません: ", 0), 0u) << *error;
    EXPECT_GT(error->size(), (missing + " を読めません: ").size()) << "the reason is missing";
    EXPECT_EQ(model.inputs().stars.size(), 1u);
    EXPECT_DOUBLE_EQ(model.faintestMagnitude(), 10.5);
}

// inputs() refers into the catalogue's own storage, so after a move the star data and the index
// pointer must both belong to the new model's catalogue, not to the one left in `first`.
TEST_F(CatalogueInFolder, AMovedModelStillDrawsItsOwnStars)
{
    ChartModel first;
    ASSERT_EQ(first.readCatalogue(write("hip,a,b,c,mag,ra,dec\n1,,,,0.5,88.79,7.41\n2,,,,1.5,83.0,-5.0\n")),
              std::nullopt);
    const ChartModel moved = std::move(first);
    EXPECT_EQ(moved.inputs().stars.size(), 2u);
    EXPECT_EQ(moved.inputs().stars.data(), moved.catalogue().stars().data());
    EXPECT_EQ(moved.inputs().detailStarIndex, &moved.catalogue().detailIndex());
}

}  // namespace
}  // namespace lumivex::charts
