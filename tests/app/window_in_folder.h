#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/panel_text_view.h"
#include "app/scene_canvas.h"
#include "app/star_map_base.h"
#include "data/catalogue_read_ahead.h"
#include "data/working_folder.h"
#include "info/stream_planner.h"

namespace lumivex::testing {

// A widget of the window, found by its object name (its member's name);
// null when the window has none of that name and type now.
template <typename Widget>
Widget* widgetNamed(const QWidget& window, const char* objectName)
{
    return window.findChild<Widget*>(QString::fromLatin1(objectName));
}

// A catalogue with a few bright stars around Orion, as a user's would start.
inline const QByteArray kSmallCatalogue =
    "HIP,,,,Vmag,RAdeg,DEdeg\n"
    "27989,,,,0.45,88.79,7.41\n"
    "24436,,,,0.18,78.63,-8.20\n"
    "26727,,,,1.74,85.19,-1.94\n";

// Where the window takes its stars: from Hip.csv itself, or from the read
// the program starts before the window is made.
enum class StarsFrom { Window, ReadAhead };

// The real window opened in a working folder of its own, on the files the
// test has written there.
class WindowInFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        previous = QDir::currentPath();
        QDir::setCurrent(folder.path());
        writeFile(QStringLiteral("conf.txt"), "tool=\n");
    }

    void TearDown() override
    {
        window.reset();
        QDir::setCurrent(previous);
    }

    void writeFile(const QString& name, const QByteArray& bytes) const
    {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    void openWindow(data::SettingsValues settings = {}, std::shared_ptr<info::StreamPlanner> client = nullptr,
                    StarsFrom stars = StarsFrom::Window)
    {
        window = std::make_unique<app::StarMapBase>(
            std::move(settings), std::move(client), files(),
            stars == StarsFrom::ReadAhead
                ? std::make_unique<data::CatalogueReadAhead>(data::kCatalogueFileName)
                : nullptr);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // A widget of the open window, found by its object name.
    template <typename Widget>
    Widget* named(const char* objectName) const
    {
        return widgetNamed<Widget>(*window, objectName);
    }

    // A real press through the view, at a canvas point.
    static void pressAt(app::SceneCanvas* canvas, double x, double y, Qt::KeyboardModifiers keys = {})
    {
        const QPoint at = canvas->mapFromScene(QPointF(x, y));
        QTest::mouseClick(canvas->viewport(), Qt::LeftButton, keys, at);
    }

    // Presses the middle of the hit box in `slot`, as the user's pointer would.
    static void pressHitBox(app::SceneCanvas* canvas, const charts::HitBoxTable& boxes, std::size_t slot,
                            Qt::KeyboardModifiers keys = {})
    {
        ASSERT_LT(slot, boxes.size());
        ASSERT_TRUE(boxes[slot].has_value()) << "no marker in slot " << slot;
        const charts::PixelBox& box = *boxes[slot];
        pressAt(canvas, (box.x1 + box.x2) / 2.0, (box.y1 + box.y2) / 2.0, keys);
    }

    // Presses a marker of the chart shown, found by its name in the tables.
    void pressConstellation(std::string_view latinName, Qt::KeyboardModifiers keys = {})
    {
        const session::ChartSession& session = window->session();
        const auto table = session.inputs().constellationNameTbl;
        for (std::size_t row = 1; row < table.size(); ++row) {
            if (table[row].latinName == latinName)
                return pressHitBox(named<app::SceneCanvas>("canvas"), session.constellationNameNo(), row,
                                   keys);
        }
        FAIL() << "no constellation " << latinName;
    }

    void pressFeaturedObject(std::string_view designation)
    {
        const session::ChartSession& session = window->session();
        if (const std::optional<std::size_t> row = rowOf(session.inputs().MessierTbl, designation))
            return pressHitBox(named<app::SceneCanvas>("canvas"), session.MessierNo(), *row);
        FAIL() << "no featured object " << designation;
    }

    void pressDeepSkyObject(std::string_view designation)
    {
        ASSERT_NE(named<app::SceneCanvas>("canvasSeiza"), nullptr) << "no detail chart shown";
        const session::ChartSession& session = window->session();
        if (const std::optional<std::size_t> row = rowOf(session.inputs().NGCTbl, designation))
            return pressHitBox(named<app::SceneCanvas>("canvasSeiza"), session.ngcNo(), *row);
        FAIL() << "no deep-sky object " << designation;
    }

    static std::optional<std::size_t> rowOf(std::span<const data::DeepSkyRecord> table,
                                            std::string_view designation)
    {
        for (std::size_t row = 1; row < table.size(); ++row) {
            if (table[row][data::DeepSkyRecord::Designation] == designation)
                return row;
        }
        return std::nullopt;
    }

    // Where this folder's window keeps its answers and remembered view.
    session::WindowFiles files() const { return session::WindowFiles::inFolder(folder.path()); }
    QString answersPath() const { return files().answersPath; }

    // Lets the event loop run until the description request has ended.
    bool waitForDescription(int timeoutMs = 10'000)
    {
        return QTest::qWaitFor([this] { return !window->description().isAsking(); }, timeoutMs);
    }

    void pressRedisplay() { QTest::mouseClick(named<QPushButton>("buttonPn"), Qt::LeftButton); }

    QString panelText() const { return named<app::PanelTextView>("textM")->toPlainText(); }

    QTemporaryDir folder;
    QString previous;
    std::unique_ptr<app::StarMapBase> window;
};

// The lines of console text, without empty ones.
inline QStringList consoleLines(const std::string& text)
{
    return QString::fromStdString(text).split(u'\n', Qt::SkipEmptyParts);
}

}  // namespace lumivex::testing
