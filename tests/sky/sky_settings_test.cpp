/*
 * Checks how optional setting texts become a place, a time zone, a start-up sky flag and a list of
 * warnings. Both tables go through skySettingsFrom with the same system zone: the first compares
 * the whole result, the second feeds control characters and an oversized value and looks only at
 * the warning. A bad value is expected to cost one warning and a fallback, not a failure, so each
 * bad row names the key that its single warning must mention. text() builds the input throughout.
 */
#include "sky/sky_settings.h"

#include <gtest/gtest.h>

#include <ostream>

#include "support/console_safe.h"

namespace lumivex::sky {
namespace {

// No row sets this zone and it is not the fallback, so Europe/Berlin in a result can only have
// come from the system zone.
const QTimeZone kSystemZone("Europe/Berlin");

struct SettingsCase {
    const char* name;
    SkySettingsText text;
    double latitudeDeg;
    double longitudeEastDeg;
    const char* zone;
    bool tonightsSky;
    const char* warnedKey;  // empty: no warning
};

void PrintTo(const SettingsCase& c, std::ostream* os)
{
    *os << c.name;
}

class SkySettingsFromConf : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(SkySettingsFromConf, PlaceZoneAndWarnings)
{
    const SettingsCase& c = GetParam();
    const SkySettings settings = skySettingsFrom(c.text, kSystemZone);
    EXPECT_DOUBLE_EQ(settings.place.latitudeDeg, c.latitudeDeg);
    EXPECT_DOUBLE_EQ(settings.place.longitudeEastDeg, c.longitudeEastDeg);
    EXPECT_EQ(settings.place.timeZoneId, QByteArray(c.zone));
    EXPECT_EQ(settings.startWithTonightsSky, c.tonightsSky);
    if (QByteArray(c.warnedKey).isEmpty()) {
        EXPECT_TRUE(settings.warnings.isEmpty()) << settings.warnings.join(QLatin1Char('\n')).toStdString();
    } else {
        // ASSERT stops the test here because front() on an empty list is undefined. Exactly one
        // also means that a rejected coordinate does not bring a second warning about its partner.
        ASSERT_EQ(settings.warnings.size(), 1);
        const QString line = settings.warnings.front();
        EXPECT_TRUE(line.contains(QString::fromUtf8(c.warnedKey))) << line.toStdString();
        EXPECT_FALSE(line.contains(QLatin1Char('\n')));
        EXPECT_TRUE(line.contains(QStringLiteral("を使います"))) << line.toStdString();
    }
}

// Arguments follow the field order of SkySettingsText. All five have the same type, so two swapped
// arguments still compile and quietly test another setting.
SkySettingsText text(std::optional<QString> place, std::optional<QString> latitude,
                     std::optional<QString> longitude, std::optional<QString> zone,
                     std::optional<QString> sky)
{
    return SkySettingsText{place, latitude, longitude, zone, sky};
}

const std::nullopt_t none = std::nullopt;

// The rows fix the order of precedence. An explicit valid zone wins; otherwise accepted
// coordinates take the system zone, and a capital or the default place takes Asia/Tokyo.
// Coordinates count only as a complete valid pair: longitude 190 discards latitude 35.0 too,
// giving 35.6812, 139.7671 rather than a mix, and a bad latitude beside 那覇 gives that capital's
// 26.2124, 127.6809. Surrounding spaces are dropped, as in " 34.5 ".
INSTANTIATE_TEST_SUITE_P(
    Cases, SkySettingsFromConf,
    ::testing::Values(SettingsCase{"Nothing", text(none, none, none, none, none), 35.6812, 139.7671,
                                   "Asia/Tokyo", false, ""},
                      // A capital keeps Japan's time whatever the machine's zone.
                      SettingsCase{"CapitalAlone", text("札幌", none, none, none, none), 43.0642, 141.3469,
                                   "Asia/Tokyo", false, ""},
                      SettingsCase{"CoordinatesAndZone",
                                   text(none, "40.71", "-74.01", "America/New_York", none), 40.71, -74.01,
                                   "America/New_York", false, ""},
                      SettingsCase{"Capital", text("札幌", none, none, "Asia/Tokyo", none), 43.0642, 141.3469,
                                   "Asia/Tokyo", false, ""},
                      SettingsCase{"UnknownCapital", text("江戸", none, none, none, none), 35.6812, 139.7671,
                                   "Asia/Tokyo", false, "place"},
                      SettingsCase{"CoordinatesOverrideCapital",
                                   text("札幌", " 34.5 ", "-135.25", none, none), 34.5, -135.25,
                                   "Europe/Berlin", false, ""},
                      SettingsCase{"LatitudeNotANumber", text("那覇", "north", "127.0", none, none), 26.2124,
                                   127.6809, "Asia/Tokyo", false, "latitude"},
                      SettingsCase{"LongitudeOutOfRange", text(none, "35.0", "190", none, none), 35.6812,
                                   139.7671, "Asia/Tokyo", false, "longitude"},
                      SettingsCase{"LatitudeAlone", text(none, "35.0", none, none, none), 35.6812, 139.7671,
                                   "Asia/Tokyo", false, "longitude"},
                      SettingsCase{"BadZone", text(none, none, none, "Tokyo", none), 35.6812, 139.7671,
                                   "Asia/Tokyo", false, "timezone"},
                      // Zones the system has that Qt's list of available zones leaves out.
                      SettingsCase{"EtcUtcZone", text(none, none, none, "Etc/UTC", none), 35.6812, 139.7671,
                                   "Etc/UTC", false, ""},
                      SettingsCase{"EtcGmtZone", text(none, none, none, " Etc/GMT-9 ", none), 35.6812,
                                   139.7671, "Etc/GMT-9", false, ""},
                      SettingsCase{"SkyNow", text(none, none, none, none, " now "), 35.6812, 139.7671,
                                   "Asia/Tokyo", true, ""},
                      SettingsCase{"SkyOther", text(none, none, none, none, "tonight"), 35.6812, 139.7671,
                                   "Asia/Tokyo", false, "sky"}),
    [](const ::testing::TestParamInfo<SettingsCase>& info) { return info.param.name; });

TEST(SkySettings, SystemZoneMissingFallsBackToTokyo)
{
    // Without a zone text these coordinates would take the system zone, but a default-constructed
    // QTimeZone is invalid, so Tokyo remains.
    EXPECT_EQ(skySettingsFrom(text(none, "40.71", "-74.01", none, none), QTimeZone()).place.timeZoneId,
              QByteArray("Asia/Tokyo"));
}

TEST(SkySettings, WarningNamesTheValueAndTheDefaultUsed)
{
    const SkySettings settings = skySettingsFrom(text("那覇", "north", none, none, none), kSystemZone);
    // The longitude is missing and the latitude is bad, yet one warning is expected; 26.2124 is
    // the latitude of 那覇 that takes over.
    ASSERT_EQ(settings.warnings.size(), 1);
    EXPECT_TRUE(settings.warnings.front().contains(QStringLiteral("north")));
    EXPECT_TRUE(settings.warnings.front().contains(QStringLiteral("26.2124")));
}

// A bad value is echoed on the console: whatever conf.txt holds, the line
// carries no terminal controls and stays short.
struct HostileCase {
    const char* name;
    SkySettingsText text;
    const char* warnedKey;
};

void PrintTo(const HostileCase& c, std::ostream* os)
{
    *os << c.name;
}

class HostileSettingValues : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileSettingValues, EchoedWithoutControlsAndCapped)
{
    const SkySettings settings = skySettingsFrom(GetParam().text, kSystemZone);
    ASSERT_EQ(settings.warnings.size(), 1);
    const QString line = settings.warnings.front();
    EXPECT_TRUE(line.contains(QString::fromUtf8(GetParam().warnedKey))) << line.toStdString();
    EXPECT_TRUE(lumivex::testing::isConsoleSafe(line));
    EXPECT_LT(line.size(), 300) << line.toStdString();
}

const QString kMegabyte(1024 * 1024, QLatin1Char('p'));

// Each row reaches the echo by being rejected, since an accepted value gives no warning. The
// inputs hold an ESC colour sequence, a title sequence ended by BEL with a right-to-left override,
// NUL with CR and LF, and U+009B, the one-character form of ESC [. A filter limited to codes below
// 0x20 would let U+009B through.
INSTANTIATE_TEST_SUITE_P(
    Values, HostileSettingValues,
    ::testing::Values(
        HostileCase{"EscapeInZone", text(none, none, none, QStringLiteral("Asia/Tokyo\x1b[31m"), none),
                    "timezone"},
        HostileCase{"TitleSequenceAndOverrideInPlace",
                    text(QStringLiteral("\x1b]0;T\a\u202E札幌"), none, none, none, none), "place"},
        HostileCase{"NulInSky",
                    text(none, none, none, none, QStringLiteral("no") + QChar(0) + QStringLiteral("w\r\nx")),
                    "sky"},
        HostileCase{"C1ControlsInLatitude", text(none, QStringLiteral("\u009b31m35"), "139", none, none),
                    "latitude"},
        HostileCase{"MegabytePlace", text(kMegabyte, none, none, none, none), "place"}),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

}  // namespace
}  // namespace lumivex::sky
