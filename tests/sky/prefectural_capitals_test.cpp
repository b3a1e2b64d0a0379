/*
 * Checks the table of Japan's prefectural capitals, the lookup by name and the observer place
 * built from a capital. The table tests walk the whole list, first for distinct names inside a box
 * around Japan, then for its geographic extremes. The later ones go through the two functions that
 * take a name and return an optional, checking what is found and that near misses give nothing.
 */
#include "sky/prefectural_capitals.h"

#include <gtest/gtest.h>

#include <set>

#include "sky/observer_place.h"

namespace lumivex::sky {
namespace {

TEST(PrefecturalCapitals, FortySevenDistinctPlacesInJapan)
{
    const std::span<const PrefecturalCapital> capitals = prefecturalCapitals();
    ASSERT_EQ(capitals.size(), 47u);
    // insert() returns false in second for a name already in the set, so a repeated capital fails
    // by name even though the count of 47 still holds.
    std::set<std::string_view> names;
    for (const PrefecturalCapital& capital : capitals) {
        EXPECT_TRUE(names.insert(capital.japaneseName).second) << capital.japaneseName;
        // Japan: 20-46 N, 122-154 E.
        EXPECT_GT(capital.latitudeDeg, 24.0) << capital.japaneseName;
        EXPECT_LT(capital.latitudeDeg, 46.0) << capital.japaneseName;
        EXPECT_GT(capital.longitudeEastDeg, 122.0) << capital.japaneseName;
        EXPECT_LT(capital.longitudeEastDeg, 146.0) << capital.japaneseName;
    }
}

// Northernmost Sapporo, southernmost and westernmost Naha; Sendai east of Tokyo.
TEST(PrefecturalCapitals, ExtremesWhereTheMapHasThem)
{
    // Each start value is the far end of its scale, so the first capital replaces all three; the
    // strict comparisons then keep the earlier entry on a tie.
    double north = -90, south = 90, west = 180;
    std::string_view northernmost, southernmost, westernmost;
    for (const PrefecturalCapital& capital : prefecturalCapitals()) {
        if (capital.latitudeDeg > north)
            north = capital.latitudeDeg, northernmost = capital.japaneseName;
        if (capital.latitudeDeg < south)
            south = capital.latitudeDeg, southernmost = capital.japaneseName;
        if (capital.longitudeEastDeg < west)
            west = capital.longitudeEastDeg, westernmost = capital.japaneseName;
    }
    EXPECT_EQ(northernmost, "札幌");
    EXPECT_EQ(southernmost, "那覇");
    EXPECT_EQ(westernmost, "那覇");
}

TEST(PrefecturalCapitals, FoundByExactJapaneseName)
{
    ASSERT_TRUE(findPrefecturalCapital(QStringLiteral("那覇")).has_value());
    EXPECT_NEAR(findPrefecturalCapital(QStringLiteral("那覇"))->latitudeDeg, 26.21, 0.01);
    // The whole name must match: the added 市 is enough to miss, and a null string finds nothing
    // instead of the first entry.
    EXPECT_FALSE(findPrefecturalCapital(QStringLiteral("那覇市")).has_value());
    EXPECT_FALSE(findPrefecturalCapital(QString()).has_value());
}

TEST(ObserverPlace, DefaultIsTokyo)
{
    const ObserverPlace place = defaultObserverPlace();
    EXPECT_EQ(place.name, QStringLiteral("東京"));
    EXPECT_DOUBLE_EQ(place.latitudeDeg, 35.6812);
    EXPECT_DOUBLE_EQ(place.longitudeEastDeg, 139.7671);
    EXPECT_EQ(place.timeZoneId, QByteArray("Asia/Tokyo"));
}

// Positions of the prefectural offices as GSI lists them, to 0.01°; every
// capital keeps Japan Standard Time, whatever zone the place came from.
TEST(ObserverPlace, MovedToACapitalTakesJapansTimeZone)
{
    // A starting place unlike any capital shows up a field left unreplaced. Asia/Seoul also runs
    // at UTC+9, so only the zone id, not the clock, tells it from Tokyo.
    const ObserverPlace from{QStringLiteral("conf.txt の位置"), 1.0, 2.0, QByteArrayLiteral("Asia/Seoul")};
    struct Case {
        const char* name;
        double latitudeDeg;
        double longitudeEastDeg;
    } cases[] = {{"札幌", 43.06, 141.35}, {"大阪", 34.69, 135.52}, {"那覇", 26.21, 127.68}};
    for (const Case& c : cases) {
        const std::optional<ObserverPlace> place = placeAtCapital(QString::fromUtf8(c.name), from);
        ASSERT_TRUE(place.has_value()) << c.name;
        EXPECT_EQ(place->name, QString::fromUtf8(c.name));
        EXPECT_NEAR(place->latitudeDeg, c.latitudeDeg, 0.01) << c.name;
        EXPECT_NEAR(place->longitudeEastDeg, c.longitudeEastDeg, 0.01) << c.name;
        EXPECT_EQ(place->timeZoneId, QByteArray("Asia/Tokyo")) << c.name;
    }
    for (const char* notACapital : {"那覇市", "Tokyo", ""})
        EXPECT_FALSE(placeAtCapital(QString::fromUtf8(notACapital), from).has_value()) << notACapital;
}

}  // namespace
}  // namespace lumivex::sky
