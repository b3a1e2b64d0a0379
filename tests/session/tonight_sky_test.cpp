#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTimeZone>
#include <cmath>
#include <numbers>

#include "charts/overview_projection.h"
#include "session/chart_session.h"
#include "support/recording_canvas.h"

namespace lumivex::session {
namespace {

using testing::RecordingCanvas;

sky::ObserverPlace tokyo()
{
    return sky::ObserverPlace{QStringLiteral("東京"), 35.6812, 139.7671, QByteArrayLiteral("Asia/Tokyo")};
}

QDateTime tokyoTime(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone("Asia/Tokyo"));
}

// The first number after `label` in a panel text.
std::optional<double> numberAfter(const QString& text, const QString& label)
{
    const QRegularExpression pattern(QRegularExpression::escape(label) +
                                     QStringLiteral(R"(\s*([-+]?\d+(\.\d+)?))"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toDouble();
}

struct StepCase {
    const char* name;
    SkyStep step;
    QDateTime from;
    QDateTime to;
};

TEST(TonightSkySteps, StepByClockTimeInThePlacesZone)
{
    const QTimeZone newYork("America/New_York");
    const StepCase cases[] = {
        {"plus an hour", SkyStep::PlusHour, tokyoTime(2026, 12, 16, 21, 0), tokyoTime(2026, 12, 16, 22, 0)},
        {"minus an hour past midnight", SkyStep::MinusHour, tokyoTime(2026, 12, 17, 0, 30),
         tokyoTime(2026, 12, 16, 23, 30)},
        {"plus ten minutes", SkyStep::PlusTenMinutes, tokyoTime(2026, 12, 16, 21, 55),
         tokyoTime(2026, 12, 16, 22, 5)},
        {"minus a day into last year", SkyStep::MinusDay, tokyoTime(2027, 1, 1, 3, 0),
         tokyoTime(2026, 12, 31, 3, 0)},
        // US clocks went forward on 2026-03-08: the same clock time, 23 hours on.
        {"plus a day over a clock change", SkyStep::PlusDay,
         QDateTime(QDate(2026, 3, 7), QTime(21, 0), newYork),
         QDateTime(QDate(2026, 3, 8), QTime(21, 0), newYork)},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        sky::ObserverPlace place = tokyo();
        place.timeZoneId = c.from.timeZone().id();
        TonightSky sky(place);
        sky.setLocalDateTime(c.from);
        sky.step(c.step);
        EXPECT_EQ(sky.localDateTime(), c.to);
        EXPECT_EQ(sky.localDateTime().time(), c.to.time());
    }
}

TEST(TonightSkySteps, OffMeansNoOverlayAndNoConstellationLines)
{
    TonightSky sky(tokyo());
    sky.setLocalDateTime(tokyoTime(2026, 12, 16, 21, 0));
    EXPECT_FALSE(sky.overlay().has_value());
    EXPECT_TRUE(sky.constellationTonightText(0.0, 89.0).isEmpty());
    sky.setOn(true);
    ASSERT_TRUE(sky.overlay().has_value());
    EXPECT_EQ(sky.overlay()->bodies.size(), 9u);
}

// The Sun's declination at the December solstice is minus the obliquity,
// 23.44° (IAU 2006 obliquity 23°26'; the December 2026 solstice is at
// 2026-12-21 20:50 UT, US Naval Observatory, Earth's Seasons table).
TEST(TonightSkyPanels, SunAtTheSolsticeAndItsTimes)
{
    TonightSky sky(tokyo());
    sky.setOn(true);
    sky.setLocalDateTime(tokyoTime(2026, 12, 22, 5, 50));
    const QString panel = sky.bodyPanel(0);
    ASSERT_TRUE(panel.startsWith(QStringLiteral("太陽"))) << panel.toStdString();
    const std::optional<double> dec = numberAfter(panel, QStringLiteral("赤緯"));
    ASSERT_TRUE(dec);
    EXPECT_NEAR(*dec, -23.44, 0.02);
    EXPECT_TRUE(panel.contains(QStringLiteral("出 ")));
    EXPECT_TRUE(panel.contains(QStringLiteral("南中 ")));
    EXPECT_TRUE(panel.contains(QStringLiteral("入 ")));
    EXPECT_FALSE(panel.contains(QStringLiteral("月齢")));
}

TEST(TonightSkyPanels, MoonPanelGivesAgeAndLitPercentage)
{
    TonightSky sky(tokyo());
    sky.setOn(true);
    sky.setLocalDateTime(tokyoTime(2026, 12, 16, 21, 0));
    const QString panel = sky.bodyPanel(1);
    ASSERT_TRUE(panel.startsWith(QStringLiteral("月"))) << panel.toStdString();
    const std::optional<double> age = numberAfter(panel, QStringLiteral("月齢"));
    const std::optional<double> lit = numberAfter(panel, QStringLiteral("輝面"));
    ASSERT_TRUE(age && lit);
    EXPECT_GE(*age, 0.0);
    EXPECT_LT(*age, 29.6);
    EXPECT_GE(*lit, 0.0);
    EXPECT_LE(*lit, 100.0);
    EXPECT_TRUE(panel.contains(QStringLiteral("%")));
}

struct ConstellationCase {
    const char* name;
    double decDeg;
    const char* expected;
};

// At latitude phi a star north of Dec 90-phi never sets and one south of
// Dec phi-90 never rises (refraction moves both limits by only 34').
TEST(TonightSkyPanels, CircumpolarAndNeverRisingLabelPoints)
{
    TonightSky sky(tokyo());
    sky.setOn(true);
    sky.setLocalDateTime(tokyoTime(2026, 12, 16, 21, 0));
    const ConstellationCase cases[] = {
        {"Ursa Minor's latitude", 80.0, "一晩中沈まない"},
        {"just north of the limit", 56.0, "一晩中沈まない"},
        {"far south", -70.0, "この日は昇らない"},
        {"on the equator", 0.0, "南中 "},
    };
    for (const ConstellationCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = sky.constellationTonightText(120.0, c.decDeg);
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.expected))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("高度")));
    }
}

// The Earth turns 15.041° per hour against the stars (1.00273781 turns
// a day, IERS Conventions 2010), so an hour later the north point of the
// horizon (Dec 90-phi of date) has turned that much round the pole. The
// chart's pole is J2000's; by late 2026 the pole of date is 0.15° from it
// (precession in Dec 20.04"/yr, J. Meeus, Astronomical Algorithms, ch. 21),
// which is 0.34 px on the chart, and turns the angle seen from the chart's
// pole by at most 0.15 * sin 15° / 35.7 rad = 0.06°.
TEST(TonightSkyRedraw, AnHourLaterTheHorizonHasTurnedRoundThePole)
{
    ChartSession session;
    session.tonightSky().setPlace(tokyo());
    session.tonightSky().setLocalDateTime(tokyoTime(2026, 12, 16, 21, 0));
    session.tonightSky().setOn(true);
    RecordingCanvas canvas;
    session.drawOverview(canvas, {});
    const RecordingCanvas::Item* before = canvas.findText("北");
    ASSERT_NE(before, nullptr);
    const double x0 = before->box.x1 - 360.0;
    const double y0 = before->box.y1 - 360.0;

    session.tonightSky().step(SkyStep::PlusHour);
    session.redraw(canvas);
    const RecordingCanvas::Item* after = canvas.findText("北");
    ASSERT_NE(after, nullptr);
    const double x1 = after->box.x1 - 360.0;
    const double y1 = after->box.y1 - 360.0;

    EXPECT_NEAR(std::hypot(x0, y0), 34.0 / 15.0 * 35.6812, 0.34);
    EXPECT_NEAR(std::hypot(x1, y1), std::hypot(x0, y0), 0.34 * 0.26);
    const double turnedDeg =
        std::abs(std::remainder(std::atan2(y1, x1) - std::atan2(y0, x0), 2.0 * std::numbers::pi)) * 180.0 /
        std::numbers::pi;
    EXPECT_NEAR(turnedDeg, 15.041, 0.06);

    session.tonightSky().setOn(false);
    session.redraw(canvas);
    EXPECT_EQ(canvas.findText("北"), nullptr);
    EXPECT_TRUE(canvas.itemsOfKind(RecordingCanvas::Kind::Polygon).empty());
}

TEST(TonightSkyRedraw, ABodyPressReachesTheSessionsHandler)
{
    ChartSession session;
    session.tonightSky().setPlace(tokyo());
    session.tonightSky().setLocalDateTime(tokyoTime(2026, 12, 16, 21, 0));
    session.tonightSky().setOn(true);
    std::vector<std::size_t> pressed;
    session.setBodyPressHandler([&](std::size_t i) { pressed.push_back(i); });
    RecordingCanvas canvas;
    session.drawOverview(canvas, {});
    const std::optional<charts::TonightOverlay> overlay = session.tonightSky().overlay();
    ASSERT_TRUE(overlay);
    // Jupiter, index 5: its marker hangs 3.5 to 9.5 px below-right of it.
    const charts::SkyDirection jupiter = overlay->bodies[5].direction;
    const charts::CanvasPoint at = charts::projectOverview(jupiter.raDeg, jupiter.decDeg);
    ASSERT_TRUE(canvas.press(at.x + 9.0, at.y + 9.0));
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(pressed.front(), 5u);
    EXPECT_TRUE(session.tonightSky().bodyPanel(5).startsWith(QStringLiteral("木星")));
}

}  // namespace
}  // namespace lumivex::session
