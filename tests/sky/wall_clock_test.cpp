/*
 * Checks conversions between instants, zones and wall-clock readings, mostly around New York's two
 * clock changes of 2027. The zone tests go from an offset or a zoned time to its label, the
 * wall-clock tests from a date, time and zone to an instant compared in UTC, and the clock-text
 * test from an instant back to a printed time. The last test sends the repeated hour through the
 * command-line parser, which has to make the same choice as wallClockIn.
 */
#include "sky/wall_clock.h"

#include <gtest/gtest.h>

#include "sky/clock_text.h"
#include "sky/sky_command.h"
#include "sky/sky_moment.h"

namespace lumivex::sky {
namespace {

const QTimeZone kNewYork("America/New_York");
const QTimeZone kTokyo("Asia/Tokyo");

QDateTime utc(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone::utc());
}

TEST(UtcOffsetText, HoursAndMinutesEitherSide)
{
    // 20700 is 5 * 3600 + 45 * 60, so quarter-hour offsets are covered too. The last row ties the
    // sign to the whole value: -12600 seconds must read -3:30, where rounding the hours down would
    // give -4.
    const struct {
        int seconds;
        const char* text;
    } cases[] = {{9 * 3600, "UTC+9"},           {-4 * 3600, "UTC-4"}, {0, "UTC"},
                 {5 * 3600 + 1800, "UTC+5:30"}, {20700, "UTC+5:45"},  {-(3 * 3600 + 1800), "UTC-3:30"}};
    for (const auto& c : cases)
        EXPECT_EQ(utcOffsetText(c.seconds), QString::fromUtf8(c.text)) << c.seconds;
}

// The zones' abbreviations are those of the IANA time zone database.
TEST(ZoneText, AbbreviationWhenTheZoneHasOneAndAlwaysTheOffset)
{
    // The sign in Etc/GMT-9 is reversed by convention, so that zone lies nine hours ahead of UTC.
    // It and Kathmandu have no letter abbreviation, so the offset stands alone.
    const struct {
        const char* name;
        QDateTime at;
        const char* text;
    } cases[] = {
        {"Tokyo", QDateTime(QDate(2026, 12, 16), QTime(21, 0), kTokyo), "JST UTC+9"},
        {"New York summer", QDateTime(QDate(2026, 7, 1), QTime(21, 0), kNewYork), "EDT UTC-4"},
        {"New York winter", QDateTime(QDate(2026, 12, 16), QTime(21, 0), kNewYork), "EST UTC-5"},
        {"Etc zone", QDateTime(QDate(2026, 12, 16), QTime(21, 0), QTimeZone("Etc/GMT-9")), "UTC+9"},
        {"Kathmandu", QDateTime(QDate(2026, 12, 16), QTime(21, 0), QTimeZone("Asia/Kathmandu")), "UTC+5:45"},
        {"UTC", QDateTime(QDate(2026, 12, 16), QTime(21, 0), QTimeZone::utc()), "UTC"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zoneText(c.at), QString::fromUtf8(c.text)) << c.name;
}

// New York's clocks go back from 02:00 EDT to 01:00 EST on the first Sunday
// of November (2027-11-07) and forward from 02:00 EST to 03:00 EDT on the
// second Sunday of March (2027-03-14): US Energy Policy Act of 2005.
TEST(WallClock, RepeatedHourTakesTheFirstShowingAndSaysSo)
{
    const WallClockReading reading = wallClockIn(QDate(2027, 11, 7), QTime(1, 30), kNewYork);
    ASSERT_TRUE(reading.dateTime.has_value());
    // 01:30 comes at 05:30 UTC under EDT and again at 06:30 UTC under EST; the earlier instant is
    // expected.
    EXPECT_EQ(reading.dateTime->toUTC(), utc(2027, 11, 7, 5, 30));
    EXPECT_TRUE(reading.note.contains(QStringLiteral("二度"))) << reading.note.toStdString();
    EXPECT_TRUE(reading.note.contains(QStringLiteral("一度目（EDT UTC-4）"))) << reading.note.toStdString();
    EXPECT_TRUE(reading.note.contains(QStringLiteral("EST UTC-5"))) << reading.note.toStdString();
}

TEST(WallClock, OrdinaryAndSkippedTimes)
{
    // The two ordinary rows are two hours apart on the clock but three in UTC, since 00:30 is
    // still UTC-4 and 02:30 already UTC-5.
    const struct {
        const char* name;
        QDate date;
        QTime time;
        std::optional<QDateTime> utc;
    } cases[] = {
        {"before the change", QDate(2027, 11, 7), QTime(0, 30), utc(2027, 11, 7, 4, 30)},
        {"after the change", QDate(2027, 11, 7), QTime(2, 30), utc(2027, 11, 7, 7, 30)},
        {"skipped in spring", QDate(2027, 3, 14), QTime(2, 30), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const WallClockReading reading = wallClockIn(c.date, c.time, kNewYork);
        // A skipped time is reported through problem, so the note stays empty in that row too.
        EXPECT_TRUE(reading.note.isEmpty()) << reading.note.toStdString();
        // Ends the test on a mismatch, so the dereference below is reached just when both
        // optionals hold a value.
        ASSERT_EQ(reading.dateTime.has_value(), c.utc.has_value());
        if (c.utc)
            EXPECT_EQ(reading.dateTime->toUTC(), *c.utc);
        else
            EXPECT_TRUE(reading.problem.contains(QStringLiteral("飛ばされる")))
                << reading.problem.toStdString();
    }
}

// A clock time printed on the night the clocks go back carries its offset
// only where it is read twice.
TEST(ClockText, OffsetOnlyWhenTheReadingRepeats)
{
    // The first two rows are an hour apart yet share the reading 01:30, so the offset alone tells
    // them apart.
    const struct {
        QDateTime at;
        // A reference is enough because the zones are namespace constants that outlive the table.
        const QTimeZone& zone;
        const char* text;
    } cases[] = {
        {utc(2027, 11, 7, 5, 30), kNewYork, "01:30(UTC-4)"},
        {utc(2027, 11, 7, 6, 30), kNewYork, "01:30(UTC-5)"},
        {utc(2027, 11, 7, 4, 30), kNewYork, "00:30"},
        {utc(2027, 11, 7, 7, 30), kNewYork, "02:30"},
        {utc(2026, 12, 16, 12, 0), kTokyo, "21:00"},
    };
    for (const auto& c : cases) {
        const std::optional<SkyMoment> moment = skyMomentAt(c.at);
        ASSERT_TRUE(moment.has_value());
        EXPECT_EQ(clockText(utcJd(*moment), c.zone), QString::fromUtf8(c.text)) << c.text;
    }
}

TEST(SkyCommandClock, RepeatedHourIsNamedOnTheCommandLine)
{
    const SkyCommandParse parsed = parseSkyCommand(
        {QStringLiteral("--sky"), QStringLiteral("2027-11-07 01:30"), QStringLiteral("--place"),
         QStringLiteral("40.71,-74.01"), QStringLiteral("--timezone"), QStringLiteral("America/New_York")},
        utc(2026, 12, 16, 12, 0));
    ASSERT_TRUE(parsed.request.has_value()) << parsed.problem.toStdString();
    EXPECT_EQ(parsed.request->localDateTime.toUTC(), utc(2027, 11, 7, 5, 30));
    EXPECT_TRUE(parsed.note.contains(QStringLiteral("EDT UTC-4"))) << parsed.note.toStdString();
}

}  // namespace
}  // namespace lumivex::sky
