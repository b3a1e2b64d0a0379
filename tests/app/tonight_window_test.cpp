/*
 * Starts a window with the sky already on at 21:00 on a fixed date, then steps the time by button
 * or arrow key and looks for the horizon in the drawn pixels. The expected place of the line comes
 * from the session's overlay put through the overview projection, and the grabbed image is
 * searched for pure red there. Both follow the current time, so a test must take its "before"
 * point and image ahead of the step. A separate table test checks the mapping from keys to steps
 * without a window.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QImage>
#include <QTest>
#include <QToolButton>

#include "app/overview_time_keys.h"
#include "app/tonight_controls.h"
#include "app/window_in_folder.h"
#include "charts/overview_projection.h"

namespace lumivex::app {
namespace {

// Opaque red as 0xAARRGGBB; it is compared exactly, so a blended edge pixel does not count.
constexpr QRgb kHorizonRed = 0xFFFF0000;

class TonightWindow : public testing::WindowInFolder {
protected:
    void SetUp() override
    {
        WindowInFolder::SetUp();
        writeFile("Hip.csv", testing::kSmallCatalogue);
        data::SettingsValues settings;
        settings.place = QStringLiteral("東京");
        settings.timezone = QStringLiteral("Asia/Tokyo");
        settings.sky = QStringLiteral("now");
        openWindow(settings);
        TonightControls* controls = named<app::TonightControls>("tonightControls");
        ASSERT_NE(controls, nullptr);
        controls->dateTime()->setDateTime(QDateTime(QDate(2026, 12, 16), QTime(21, 0), Qt::UTC));
        emit controls->dateTime()->editingFinished();
    }

    QImage shown() const
    {
        // A fixed format with alpha lets pixel() be compared with kHorizonRed whatever format the
        // grab had.
        return named<app::SceneCanvas>("canvas")->viewport()->grab().toImage().convertToFormat(
            QImage::Format_ARGB32);
    }

    // The canvas point halfway between two horizon points (azimuth 60 and 62),
    // on the line between them.
    QPoint horizonPixel() const
    {
        const std::optional<charts::TonightOverlay> overlay = window->session().tonightSky().overlay();
        EXPECT_TRUE(overlay);
        if (!overlay)
            return {};
        // The points lie 2° of azimuth apart, so the index is azimuth / 2: 60 / 2 = 30 and 62 / 2
        // = 31.
        const charts::SkyDirection a = overlay->horizon[30];
        const charts::SkyDirection b = overlay->horizon[31];
        const charts::CanvasPoint pa = charts::projectOverview(a.raDeg, a.decDeg);
        const charts::CanvasPoint pb = charts::projectOverview(b.raDeg, b.decDeg);
        // mapFromScene() gives viewport coordinates, which match the pixels of shown() while the
        // device pixel ratio is 1.
        return named<app::SceneCanvas>("canvas")->mapFromScene(
            QPointF((pa.x + pb.x) / 2.0, (pa.y + pb.y) / 2.0));
    }

    // Searches the 5 by 5 block round the point, since rounding to whole pixels can miss a thin
    // line. Positions outside the image are skipped, so a point far off it gives false.
    static bool redNear(const QImage& image, QPoint at)
    {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (image.valid(at.x() + dx, at.y() + dy) &&
                    image.pixel(at.x() + dx, at.y() + dy) == kHorizonRed)
                    return true;
        return false;
    }
};

TEST_F(TonightWindow, PlusOneHourMovesTheHorizonOnTheChart)
{
    ASSERT_TRUE(named<app::TonightControls>("tonightControls")->toggle()->isChecked());
    const QPoint before = horizonPixel();
    const QImage first = shown();
    ASSERT_TRUE(redNear(first, before));

    QTest::mouseClick(named<app::TonightControls>("tonightControls")->stepButton(session::SkyStep::PlusHour),
                      Qt::LeftButton);
    EXPECT_EQ(window->session().tonightSky().localDateTime().time(), QTime(22, 0));
    EXPECT_EQ(named<app::TonightControls>("tonightControls")->dateTime()->time(), QTime(22, 0));
    const QPoint after = horizonPixel();
    const QImage second = shown();
    // An hour turns the sky 15°: this stretch of horizon moves some 40 px.
    EXPECT_GT(std::hypot(after.x() - before.x(), after.y() - before.y()), 20.0);
    EXPECT_TRUE(redNear(second, after));
    // The two crossed checks show that the line moved: a horizon drawn at both places would pass
    // the others. The points are over 20 px apart, so the 2 px searches cannot overlap.
    EXPECT_FALSE(redNear(second, before));
    EXPECT_FALSE(redNear(first, after));
}

TEST_F(TonightWindow, OffDrawsThePlainAtlasAgain)
{
    QTest::mouseClick(named<app::TonightControls>("tonightControls")->toggle(), Qt::LeftButton);
    EXPECT_FALSE(window->session().tonightSky().isOn());
    // The scan stops at the first red pixel, as ASSERT_NE leaves the test, instead of reporting a
    // failure for each one.
    const QImage off = shown();
    // Nothing on the chart is pure red without the sky: no horizon, no bodies.
    for (int y = 0; y < off.height(); ++y)
        for (int x = 0; x < off.width(); ++x)
            ASSERT_NE(off.pixel(x, y), kHorizonRed) << x << "," << y;
}

// One row of the key table; name only labels a failure through SCOPED_TRACE.
struct KeyCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    session::SkyStep step;
};

TEST(OverviewTimeKeys, ArrowsStepHoursAndDaysShiftTenMinutes)
{
    const KeyCase cases[] = {
        {"right", Qt::Key_Right, Qt::NoModifier, session::SkyStep::PlusHour},
        {"left", Qt::Key_Left, Qt::NoModifier, session::SkyStep::MinusHour},
        {"up", Qt::Key_Up, Qt::NoModifier, session::SkyStep::PlusDay},
        {"down", Qt::Key_Down, Qt::NoModifier, session::SkyStep::MinusDay},
        {"shift right", Qt::Key_Right, Qt::ShiftModifier, session::SkyStep::PlusTenMinutes},
        {"shift down", Qt::Key_Down, Qt::ShiftModifier, session::SkyStep::MinusTenMinutes},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OverviewTimeKeys::stepOfKey(c.key, c.modifiers), c.step);
    }
    // A key that steps nothing gives an empty optional, not some default step.
    EXPECT_FALSE(OverviewTimeKeys::stepOfKey(Qt::Key_A, Qt::NoModifier).has_value());
}

TEST_F(TonightWindow, RightArrowOnTheOverviewStepsAnHour)
{
    named<app::SceneCanvas>("canvas")->setFocus();
    QTest::keyClick(named<app::SceneCanvas>("canvas"), Qt::Key_Right);
    EXPECT_EQ(window->session().tonightSky().localDateTime().time(), QTime(22, 0));
    // Counts on from the press before: 21:00 + 1 h = 22:00, then + 10 min = 22:10. Shift with Up
    // is not among the table's cases above.
    QTest::keyClick(named<app::SceneCanvas>("canvas"), Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(window->session().tonightSky().localDateTime().time(), QTime(22, 10));
}

}  // namespace
}  // namespace lumivex::app
