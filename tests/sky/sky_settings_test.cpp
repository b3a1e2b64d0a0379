#include "sky/sky_settings.h"

#include <gtest/gtest.h>

#include <ostream>

namespace lumivex::sky {
namespace {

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
        ASSERT_EQ(settings.warnings.size(), 1);
        const QString line = settings.warnings.front();
        EXPECT_TRUE(line.contains(QString::fromUtf8(c.warnedKey))) << line.toStdString();
        EXPECT_FALSE(line.contains(QLatin1Char('\n')));
        EXPECT_TRUE(line.contains(QStringLiteral("を使います"))) << line.toStdString();
    }
}

SkySettingsText text(std::optional<QString> place, std::optional<QString> latitude,
                     std::optional<QString> longitude, std::optional<QString> zone,
                     std::optional<QString> sky)
{
    return SkySettingsText{place, latitude, longitude, zone, sky};
}

const std::nullopt_t none = std::nullopt;

INSTANTIATE_TEST_SUITE_P(
    Cases, SkySettingsFromConf,
    ::testing::Values(SettingsCase{"Nothing", text(none, none, none, none, none), 35.6812, 139.7671,
                                   "Europe/Berlin", false, ""},
                      SettingsCase{"Capital", text("札幌", none, none, "Asia/Tokyo", none), 43.0642, 141.3469,
                                   "Asia/Tokyo", false, ""},
                      SettingsCase{"UnknownCapital", text("江戸", none, none, none, none), 35.6812, 139.7671,
                                   "Europe/Berlin", false, "place"},
                      SettingsCase{"CoordinatesOverrideCapital",
                                   text("札幌", " 34.5 ", "-135.25", none, none), 34.5, -135.25,
                                   "Europe/Berlin", false, ""},
                      SettingsCase{"LatitudeNotANumber", text("那覇", "north", "127.0", none, none), 26.2124,
                                   127.6809, "Europe/Berlin", false, "latitude"},
                      SettingsCase{"LongitudeOutOfRange", text(none, "35.0", "190", none, none), 35.6812,
                                   139.7671, "Europe/Berlin", false, "longitude"},
                      SettingsCase{"LatitudeAlone", text(none, "35.0", none, none, none), 35.6812, 139.7671,
                                   "Europe/Berlin", false, "longitude"},
                      SettingsCase{"BadZone", text(none, none, none, "Tokyo", none), 35.6812, 139.7671,
                                   "Europe/Berlin", false, "timezone"},
                      SettingsCase{"SkyNow", text(none, none, none, none, " now "), 35.6812, 139.7671,
                                   "Europe/Berlin", true, ""},
                      SettingsCase{"SkyOther", text(none, none, none, none, "tonight"), 35.6812, 139.7671,
                                   "Europe/Berlin", false, "sky"}),
    [](const ::testing::TestParamInfo<SettingsCase>& info) { return info.param.name; });

TEST(SkySettings, SystemZoneMissingFallsBackToTokyo)
{
    EXPECT_EQ(skySettingsFrom({}, QTimeZone()).place.timeZoneId, QByteArray("Asia/Tokyo"));
}

TEST(SkySettings, WarningNamesTheValueAndTheDefaultUsed)
{
    const SkySettings settings = skySettingsFrom(text("那覇", "north", none, none, none), kSystemZone);
    ASSERT_EQ(settings.warnings.size(), 1);
    EXPECT_TRUE(settings.warnings.front().contains(QStringLiteral("north")));
    EXPECT_TRUE(settings.warnings.front().contains(QStringLiteral("26.2124")));
}

}  // namespace
}  // namespace lumivex::sky
