// Every marker the user can see answers a press at its centre, through the
// real view, whatever names, designations or lines are drawn over it; and
// the marker that turns red under the pointer is the one that answers.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGraphicsScene>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <memory>
#include <numbers>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/marker_item.h"
#include "app/panel_text_view.h"
#include "app/scene_canvas.h"
#include "app/star_map_base.h"
#include "app/window_in_folder.h"
#include "support/bad_pictures.h"
#include "support/case_name.h"

namespace lumivex::app {
namespace {

enum class Layer { Constellation, FeaturedMessier, DeepSky };

struct MarkerCase {
    std::string name;
    Layer layer = Layer::Constellation;
    std::size_t row = 0;              // of the layer's table
    std::size_t chartRow = 0;         // deep sky: the constellation whose chart is shown
    double centreX = 0, centreY = 0;  // canvas pixels
    QString choiceName;               // as a choice between markers names it
};

std::ostream& operator<<(std::ostream& out, const MarkerCase& c)
{
    return out << c.name;
}

std::string withoutSpaces(std::string_view text)
{
    std::string result;
    for (char c : text)
        if (c != ' ')
            result += c;
    return result;
}

// The overview: north pole at (360, 360), 34/15 px per degree away from it,
// RA 0h straight below the pole and growing clockwise on the screen.
QPointF overviewPoint(double raDeg, double decDeg)
{
    const double radiusPx = (90.0 - decDeg) * 34.0 / 15.0;
    const double angle = (raDeg + 90.0) * std::numbers::pi / 180.0;
    return QPointF(360.0 + radiusPx * std::cos(angle), 360.0 + radiusPx * std::sin(angle));
}

// The detail chart: 15 px per degree of RA growing leftward from the label
// point at the canvas centre (450, 360), 18 px per degree of Dec upward.
// An object across 0h from the label point is placed on the near side.
QPointF detailPoint(double labelRaDeg, double labelDecDeg, double raDeg, double decDeg)
{
    const double raOffsetDeg = std::remainder(raDeg - labelRaDeg, 360.0);
    return QPointF(450.0 - raOffsetDeg * 15.0, 360.0 - (decDeg - labelDecDeg) * 18.0);
}

constexpr double kConstellationMarkerPx = 7.0;
constexpr double kFeaturedMarkerPx = 4.0;
constexpr double kDeepSkyMarkerPx = 6.0;
// Markers closer than this to a canvas edge are partly cut off; they are left out.
constexpr double kEdgeMarginPx = 8.0;

const char* const kDetailCharts[] = {"Orion", "Sagittarius", "Andromeda", "Pegasus"};

double number(std::string_view text)
{
    return std::stod(std::string(text));
}

QString qText(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// A deep-sky object in a choice between markers: "M82 系外銀河 (スターバースト銀河)".
QString choiceName(const data::DeepSkyRecord& record)
{
    QString name = qText(record[data::DeepSkyRecord::Designation]);
    for (const int column : {data::DeepSkyRecord::ObjectType, data::DeepSkyRecord::Nickname})
        if (!record[column].empty())
            name += u' ' + qText(record[column]);
    return name;
}

std::vector<MarkerCase> everyMarker()
{
    std::vector<MarkerCase> cases;
    const std::span<const data::ConstellationRow> constellations = data::constellationNameTable();
    std::set<std::string> used;
    for (std::size_t row = 1; row < constellations.size(); ++row) {
        if (constellations[row].labelDecDeg < -60)
            continue;  // south of the overview's edge: no marker
        std::string name = "Overview_" + withoutSpaces(constellations[row].latinName);
        if (!used.insert(name).second)
            name += std::to_string(constellations[row].number);
        const QPointF corner = overviewPoint(constellations[row].labelRaDeg, constellations[row].labelDecDeg);
        cases.push_back(
            MarkerCase{name, Layer::Constellation, row, 0, corner.x() + kConstellationMarkerPx / 2,
                       corner.y() + kConstellationMarkerPx / 2, qText(constellations[row].japaneseName)});
    }
    const std::span<const data::DeepSkyRecord> featured = data::messierTable();
    for (std::size_t row = 1; row < featured.size(); ++row) {
        const QPointF corner = overviewPoint(number(featured[row][data::DeepSkyRecord::PlotRa]),
                                             number(featured[row][data::DeepSkyRecord::PlotDec]));
        cases.push_back(MarkerCase{"Overview_" + std::string(featured[row][data::DeepSkyRecord::Designation]),
                                   Layer::FeaturedMessier, row, 0, corner.x() + kFeaturedMarkerPx / 2,
                                   corner.y() + kFeaturedMarkerPx / 2, choiceName(featured[row])});
    }
    const std::span<const data::DeepSkyRecord> deepSky = data::ngcTable();
    for (const char* chart : kDetailCharts) {
        std::size_t chartRow = 0;
        for (std::size_t row = 1; row < constellations.size(); ++row)
            if (constellations[row].latinName == chart)
                chartRow = row;
        const data::ConstellationRow& label = constellations[chartRow];
        for (std::size_t row = 1; row < deepSky.size(); ++row) {
            const QPointF corner = detailPoint(label.labelRaDeg, label.labelDecDeg,
                                               number(deepSky[row][data::DeepSkyRecord::PlotRa]),
                                               number(deepSky[row][data::DeepSkyRecord::PlotDec]));
            const QPointF centre = corner + QPointF(kDeepSkyMarkerPx / 2, kDeepSkyMarkerPx / 2);
            if (centre.x() < kEdgeMarginPx || centre.x() > 900 - kEdgeMarginPx ||
                centre.y() < kEdgeMarginPx || centre.y() > 720 - kEdgeMarginPx)
                continue;
            cases.push_back(MarkerCase{
                std::string(chart) + "_" + withoutSpaces(deepSky[row][data::DeepSkyRecord::Designation]),
                Layer::DeepSky, row, chartRow, centre.x(), centre.y(), choiceName(deepSky[row])});
        }
    }
    return cases;
}

// One window for the whole table, in a working folder with a picture for
// every deep-sky row, so every marker's press can show its object.
class MarkerPressTest : public ::testing::TestWithParam<MarkerCase> {
protected:
    static void SetUpTestSuite()
    {
        folder = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(folder->isValid());
        previous = QDir::currentPath();
        QDir::setCurrent(folder->path());
        writeFile("conf.txt", "tool=\n");
        writeFile("Hip.csv", "HIP,,,,Vmag,RAdeg,DEdeg\n27989,,,,0.45,88.79,7.41\n");
        QDir(folder->path()).mkdir("MessierImage");
        const QByteArray picture = testing::jpegBytes(20, 20);
        for (const data::DeepSkyRecord& record : data::ngcTable())
            if (!record[data::DeepSkyRecord::PictureFile].empty())
                writeFile("MessierImage/" +
                              QString::fromUtf8(
                                  record[data::DeepSkyRecord::PictureFile].data(),
                                  static_cast<qsizetype>(record[data::DeepSkyRecord::PictureFile].size())),
                          picture);
        window = std::make_unique<StarMapBase>(data::SettingsValues{}, nullptr,
                                               session::WindowFiles::inFolder(folder->path()));
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // A case that failed while its choice between markers was open leaves it open.
    void SetUp() override
    {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }

    static void TearDownTestSuite()
    {
        window.reset();
        QDir::setCurrent(previous);
        folder.reset();
    }

    static void writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(folder->filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // Shows the chart the case needs: the overview, or one constellation's detail chart.
    static void showChartFor(const MarkerCase& c)
    {
        if (c.layer != Layer::DeepSky) {
            if (named<QFrame>("_frame") != nullptr)
                QTest::mouseClick(named<QPushButton>("buttonPn"), Qt::LeftButton);
            return;
        }
        const data::ConstellationRow& label = window->session().inputs().constellationNameTbl[c.chartRow];
        if (named<QFrame>("_frame") == nullptr ||
            window->session().shown().detailWindow.raPos != label.labelRaDeg ||
            window->session().shown().detailWindow.decPos != label.labelDecDeg)
            window->seiza_def(label.labelRaDeg, label.labelDecDeg);
    }

    // A widget of the window, found by its object name.
    template <typename Widget>
    static Widget* named(const char* objectName)
    {
        return testing::widgetNamed<Widget>(*window, objectName);
    }

    // The markers of the canvas shown red.
    static int redMarkers(SceneCanvas* canvas)
    {
        int count = 0;
        for (QGraphicsItem* item : canvas->scene()->items())
            if (auto* marker = dynamic_cast<MarkerItem*>(item);
                marker && marker->brush().color() == QColor(Qt::red))
                ++count;
        return count;
    }

    static inline std::unique_ptr<QTemporaryDir> folder;
    static inline QString previous;
    static inline std::unique_ptr<StarMapBase> window;
};

TEST_P(MarkerPressTest, ThePressAtItsCentreSelectsItsRowAndHoverAgrees)
{
    const MarkerCase& c = GetParam();
    showChartFor(c);
    SceneCanvas* canvas = c.layer == Layer::DeepSky ? named<app::SceneCanvas>("canvasSeiza")
                                                    : named<app::SceneCanvas>("canvas");
    ASSERT_NE(canvas, nullptr);
    const QPoint at = canvas->mapFromScene(QPointF(c.centreX, c.centreY));

    // Away first, off the chart as a user's pointer would be, so the hover
    // below starts from nothing: the chart an earlier case opened may have
    // gone from under a pointer that never left it.
    QTest::mouseMove(window.get(), QPoint(2, 2));
    QTest::mouseMove(canvas->viewport(), QPoint(canvas->width() - 2, canvas->height() - 2));
    QTest::mouseMove(canvas->viewport(), at);
    EXPECT_EQ(redMarkers(canvas), 1) << "the marker under the pointer should turn red";

    named<app::PanelTextView>("textM")->showPlainText(QString());
    QTest::mouseClick(canvas->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    if (QMenu* choice = canvas->markerChoice(); choice && choice->isVisible()) {
        // The press is on this marker and another: the user picks this one by name.
        QAction* own = nullptr;
        for (QAction* action : choice->actions())
            if (action->text() == c.choiceName)
                own = action;
        ASSERT_NE(own, nullptr) << c.choiceName.toStdString() << " is not offered";
        own->trigger();
    }
    const QStringList panel = named<app::PanelTextView>("textM")->toPlainText().split(u'\n');

    switch (c.layer) {
    case Layer::Constellation: {
        const data::ConstellationRow& chosen = window->session().inputs().constellationNameTbl[c.row];
        EXPECT_EQ(
            named<app::PanelTextView>("textM")->toPlainText(),
            QString::fromUtf8(chosen.latinName.data(), static_cast<qsizetype>(chosen.latinName.size())) +
                u'\n' +
                QString::fromUtf8(chosen.japaneseName.data(),
                                  static_cast<qsizetype>(chosen.japaneseName.size())) +
                QStringLiteral("\n\n"));
        EXPECT_NE(named<QFrame>("_frame"), nullptr) << "a constellation press draws its detail chart";
        break;
    }
    case Layer::FeaturedMessier:
    case Layer::DeepSky: {
        const bool featured = c.layer == Layer::FeaturedMessier;
        const data::DeepSkyRecord& chosen =
            (featured ? window->session().inputs().MessierTbl : window->session().inputs().NGCTbl)[c.row];
        ASSERT_GE(panel.size(), 3);
        EXPECT_EQ(panel[2],
                  QString::fromUtf8(chosen[data::DeepSkyRecord::Designation].data(),
                                    static_cast<qsizetype>(chosen[data::DeepSkyRecord::Designation].size())));
        break;
    }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryMarker, MarkerPressTest, ::testing::ValuesIn(everyMarker()),
                         testing::CaseName());

}  // namespace
}  // namespace lumivex::app
