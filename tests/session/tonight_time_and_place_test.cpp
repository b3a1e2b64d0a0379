/*
 * Checks that the sky refuses a time or a step outside the years it covers and stays at the last
 * accepted one, then checks the time, place and title texts it gives while on, and the empty title
 * text once it is off.
 */
#include <gtest/gtest.h>

#include <QTimeZone>

#include "session/export_choice.h"
#include "session/tonight_sky.h"

namespace lumivex::session {
namespace {

const QTimeZone kTokyo("Asia/Tokyo");

// The sky refuses moments the planets' ephemerides do not reach (years
// 1000 to 2999) and keeps the time it had.
TEST(TonightSkyRange, StepsAndTimesPastTheEphemeridesAreRefused)
{
    TonightSky sky;
    ASSERT_TRUE(sky.setLocalDateTime(QDateTime(QDate(2999, 12, 31), QTime(12, 0), kTokyo)));
    // A day on would be 3000-01-01, past the last year covered, so the step fails and the date
    // must stay put.
    EXPECT_FALSE(sky.step(SkyStep::PlusDay));
    EXPECT_EQ(sky.localDateTime().date(), QDate(2999, 12, 31));
    EXPECT_FALSE(sky.setLocalDateTime(QDateTime(QDate(999, 6, 1), QTime(12, 0), kTokyo)));
    EXPECT_EQ(sky.localDateTime().date(), QDate(2999, 12, 31));
    ASSERT_TRUE(sky.setLocalDateTime(QDateTime(QDate(1000, 1, 1), QTime(12, 0), kTokyo)));
    EXPECT_FALSE(sky.step(SkyStep::MinusDay));
    EXPECT_TRUE(sky.step(SkyStep::PlusDay));
}

TEST(TonightSkyTexts, TimeWithItsZoneAndThePlace)
{
    TonightSky sky;
    sky.setOn(true);
    sky.setLocalDateTime(QDateTime(QDate(2026, 12, 16), QTime(21, 0), kTokyo));
    EXPECT_EQ(sky.timeText(), QStringLiteral("2026-12-16 21:00 JST UTC+9"));
    EXPECT_EQ(sky.placeText(), QStringLiteral("東京"));
    EXPECT_EQ(QString::fromStdString(tonightTitleSuffix(sky)),
              QStringLiteral("今夜の空 2026-12-16 21:00 JST UTC+9  東京"));

    // With no name the text falls back to coordinates; the negative latitude reads 南緯 and the
    // negative longitude 西経, both without a sign.
    sky.setPlace(sky::ObserverPlace{{}, -33.87, -70.65, QByteArrayLiteral("America/Santiago")});
    EXPECT_EQ(sky.placeText(), QStringLiteral("南緯 33.87 西経 70.65"));
    sky.setOn(false);
    EXPECT_TRUE(tonightTitleSuffix(sky).empty());
}

}  // namespace
}  // namespace lumivex::session
