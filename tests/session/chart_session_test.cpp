/*
 * Runs a chart session against a small catalogue and picture folder on disk, with a recording
 * canvas in place of the window. Drawing a chart gives the canvas its markers and fills the
 * session's hit boxes; a press on the canvas then runs a handler, which asks the session for the
 * row and keeps it in pressedRow. The tests compare that row with the marker aimed at, and some go
 * on to ask the session for the row's panel. Others cover loading a catalogue and the magnitude
 * lookup kept for it. A chart has to be drawn before its markers can be pressed.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string_view>

#include "charts/detail_window.h"
#include "charts/overview_projection.h"
#include "session/chart_session.h"
#include "support/deep_sky_rows.h"
#include "support/recording_canvas.h"

namespace lumivex::session {
namespace {

using testing::RecordingCanvas;

// A session over a folder with a three-star catalogue and one picture, and the
// rows its presses reached, as the window's handlers would see them.
class SessionInFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // One header line and three stars. The first star's magnitude and position are the ones
        // the magnitude test looks up again.
        writeFile("Hip.csv",
                  "hip,a,b,c,mag,ra,dec\n"
                  "1,,,,0.5,88.79,7.41\n"
                  "2,,,,0.2,78.63,-8.20\n"
                  "3,,,,6.5,83.0,-5.0\n");
        ASSERT_TRUE(QDir(folder.path()).mkdir("MessierImage"));
        // Deliberately neither square nor of the panel's size, so the panel test can tell that the
        // picture was resized.
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::darkBlue);
        ASSERT_TRUE(picture.save(pictureFolder() + "/M042_icon.jpg", "JPG"));
        // The encoded name is a temporary that lives until the end of this statement, long enough
        // for the call that reads the pointer.
        const CatalogueLoad load =
            session.loadCatalogue(QFile::encodeName(folder.filePath("Hip.csv")).constData());
        ASSERT_TRUE(load.loaded) << load.error.toStdString();
    }

    void writeFile(const QString& name, const QByteArray& bytes) const
    {
        // WriteOnly empties an existing file, so a second call replaces the catalogue. The bytes
        // are sure to be on disk only once the file closes at the end of this method, before the
        // caller loads it.
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QString pictureFolder() const { return folder.filePath("MessierImage"); }

    void drawOverview()
    {
        session.drawOverview(
            canvas, charts::OverviewHandlers{
                        [this](const charts::CanvasPress& p) { pressedRow = session.constellationAt(p); },
                        [this](const charts::CanvasPress& p) { pressedRow = session.featuredObjectAt(p); }});
    }

    void drawOrionDetail()
    {
        // Clears the markers of an earlier chart, which could otherwise take the press.
        // drawOverview() does not do this, so a test that goes back to the overview clears the
        // canvas itself.
        canvas.deleteAll();
        session.drawDetail(canvas, 80.0, 3,
                           [this](const charts::CanvasPress& p) { pressedRow = session.deepSkyObjectAt(p); });
    }

    // Presses the middle of a marker's hit box, as a pointer would.
    bool pressMiddleOf(const charts::HitBoxTable& boxes, std::size_t row)
    {
        // A row past the table or without a marker counts as a failed press, so callers need not
        // check first.
        if (row >= boxes.size() || !boxes[row])
            return false;
        const charts::PixelBox& box = *boxes[row];
        return canvas.press((box.x1 + box.x2) / 2.0, (box.y1 + box.y2) / 2.0);
    }

    QTemporaryDir folder;
    ChartSession session;
    RecordingCanvas canvas;
    // Empty until a press reaches a handler, and empty again if the session finds no row at that
    // point.
    std::optional<int> pressedRow;
};

TEST_F(SessionInFolder, LoadsTheCatalogueAndCountsItsHeader)
{
    // The header is counted as a row here but gives no star: 1 + 3 = 4 rows against 3 stars.
    EXPECT_EQ(session.catalogueRowCount(), 4);
    EXPECT_EQ(session.inputs().stars.size(), 3u);
}

TEST_F(SessionInFolder, AMissingCatalogueNamesTheFile)
{
    ChartSession other;
    const CatalogueLoad load =
        other.loadCatalogue(QFile::encodeName(folder.filePath("none.csv")).constData());
    EXPECT_FALSE(load.loaded);
    EXPECT_TRUE(load.error.contains(u"none.csv")) << load.error.toStdString();
}

TEST_F(SessionInFolder, APressOnEveryConstellationMarkerFindsItsOwnRow)
{
    drawOverview();
    EXPECT_EQ(session.shown().kind, ShownChart::Kind::Overview);
    int pressed = 0;
    for (std::size_t row = 1; row < session.constellationNameNo().size(); ++row) {
        if (!session.constellationNameNo()[row])
            continue;
        // Without this, a press that reached no handler would pass on the row left by the one
        // before.
        pressedRow.reset();
        // Several markers overlap on the crowded chart; the first in table order wins.
        ASSERT_TRUE(pressMiddleOf(session.constellationNameNo(), row)) << row;
        ASSERT_TRUE(pressedRow.has_value()) << row;
        // An overlapping marker may answer instead, but it must come earlier in the table, never
        // later.
        EXPECT_LE(*pressedRow, static_cast<int>(row)) << row;
        // Adds 1 when the marker gave its own row and 0 when an earlier one took the press. The
        // bound below keeps the test from passing when too many presses go astray.
        pressed += *pressedRow == static_cast<int>(row);
    }
    EXPECT_GT(pressed, 70);
}

TEST_F(SessionInFolder, OrionsMarkerGivesItsNamesPanel)
{
    drawOverview();
    const charts::CanvasPoint orion = charts::projectOverview(80.0, 3.0);
    ASSERT_TRUE(canvas.press(orion.x + 3.5, orion.y + 3.5));
    ASSERT_TRUE(pressedRow.has_value());
    EXPECT_EQ(session.constellation(*pressedRow).latinName, "Orion");
    EXPECT_EQ(session.namesPanel(*pressedRow), QStringLiteral("Orion\nオリオン\n\n"));
}

TEST_F(SessionInFolder, FeaturedObjectPanelLoadsItsPictureAndFacts)
{
    drawOverview();
    const std::size_t m42 = testing::deepSkyRowOf(session.inputs().MessierTbl, "M42");
    ASSERT_TRUE(pressMiddleOf(session.MessierNo(), m42));
    // Comparing optionals makes a missing row an ordinary failure, before the value is read below.
    ASSERT_EQ(pressedRow, std::optional<int>(static_cast<int>(m42)));

    const ObjectPanelLoad load = session.featuredObjectPanel(*pressedRow, pictureFolder());
    EXPECT_EQ(load.pictureFile, QStringLiteral("M042_icon.jpg"));
    ASSERT_TRUE(load.panel.has_value()) << load.error.toStdString();
    // The stored picture is 40 by 20; the panel's must be 170 by 170 all the same.
    EXPECT_EQ(load.panel->picture.size(), QSize(170, 170));
    EXPECT_EQ(load.panel->text,
              QStringLiteral("出典：国立天文台\n\nM42\nオリオン座\n散光星雲\n等級4.0\n(オリオン大星雲)"));
}

TEST_F(SessionInFolder, AMissingPictureNamesItsFileAndGivesNoPanel)
{
    const ObjectPanelLoad load = session.featuredObjectPanel(
        static_cast<int>(testing::deepSkyRowOf(session.inputs().MessierTbl, "M1")), pictureFolder());
    // The folder holds a picture for M42 alone. The name pads the number to three digits, 1 to
    // 001, and is reported even though loading fails.
    EXPECT_EQ(load.pictureFile, QStringLiteral("M001_icon.jpg"));
    EXPECT_FALSE(load.panel.has_value());
    EXPECT_TRUE(load.error.contains(u"M001_icon.jpg")) << load.error.toStdString();
}

TEST_F(SessionInFolder, TheDetailChartBecomesTheChartShownAndItsMarkersAnswer)
{
    drawOrionDetail();
    ASSERT_EQ(session.shown().kind, ShownChart::Kind::Detail);
    // The window's position follows from the centre passed to drawDetail(): 80 - 30 = 50 and 3 +
    // 20 = 23.
    EXPECT_EQ(session.shown().detailWindow.radPos, 50.0);
    EXPECT_EQ(session.shown().detailWindow.decuPos, 23.0);

    const std::size_t m42 = testing::deepSkyRowOf(session.inputs().NGCTbl, "M42");
    ASSERT_TRUE(pressMiddleOf(session.ngcNo(), m42));
    ASSERT_EQ(pressedRow, std::optional<int>(static_cast<int>(m42)));
    const ObjectPanelLoad load = session.deepSkyObjectPanel(*pressedRow, pictureFolder());
    ASSERT_TRUE(load.panel.has_value());
    EXPECT_TRUE(load.panel->text.endsWith(QStringLiteral("赤経 05h 35m\n赤緯 -05°23′")));

    canvas.deleteAll();
    drawOverview();
    EXPECT_EQ(session.shown().kind, ShownChart::Kind::Overview);
}

// Where the name table puts the named star nearest a position.
const data::StarNameRow& namedStarNear(double raDeg, double decDeg)
{
    const std::span<const data::StarNameRow> names = data::starNameTable();
    // Starts at the second row, leaving the table's first out of the search. Distance is taken on
    // plain degrees, without wrapping at 360, which is enough for a star near 88.79.
    const auto nearest = std::min_element(names.begin() + 1, names.end(), [&](const auto& a, const auto& b) {
        return std::hypot(a.raDeg - raDeg, a.decDeg - decDeg) <
               std::hypot(b.raDeg - raDeg, b.decDeg - decDeg);
    });
    return *nearest;
}

// Reading the magnitudes passes over every catalogue row: the lookup is made
// once for a catalogue and handed out again, and a new catalogue gets its own.
TEST_F(SessionInFolder, TheNamedStarsMagnitudesAreReadOncePerCatalogue)
{
    const data::StarNameRow& betelgeuse = namedStarNear(88.79, 7.41);
    const std::shared_ptr<const StarMagnitudeLookup> first = session.starMagnitudes();
    // Checks the pointer before what it points to, since the lookup itself may be empty too.
    ASSERT_TRUE(first && *first);
    EXPECT_EQ(session.starMagnitudes().get(), first.get());
    EXPECT_EQ((*first)(betelgeuse.raDeg, betelgeuse.decDeg), std::optional<double>(0.5));

    writeFile("Hip.csv", "hip,a,b,c,mag,ra,dec\n1,,,,0.9,88.79,7.41\n");
    ASSERT_TRUE(session.loadCatalogue(QFile::encodeName(folder.filePath("Hip.csv")).constData()).loaded);
    const std::shared_ptr<const StarMagnitudeLookup> second = session.starMagnitudes();
    // The addresses can be compared because first is still held: its memory cannot have been
    // reused for the second lookup.
    EXPECT_NE(second.get(), first.get());
    EXPECT_EQ((*second)(betelgeuse.raDeg, betelgeuse.decDeg), std::optional<double>(0.9));
    // One handed out before still answers for the catalogue it was read from.
    EXPECT_EQ((*first)(betelgeuse.raDeg, betelgeuse.decDeg), std::optional<double>(0.5));
}

TEST_F(SessionInFolder, APressOnEmptySkySelectsNothing)
{
    drawOverview();
    EXPECT_FALSE(session.constellationAt(charts::CanvasPress{1000.0, 700.0}));
    EXPECT_FALSE(session.featuredObjectAt(charts::CanvasPress{1000.0, 700.0}));
    // Goes through the canvas as well: false means that no marker took the press, so no handler
    // ran.
    EXPECT_FALSE(canvas.press(1000.0, 700.0));
}

}  // namespace
}  // namespace lumivex::session
