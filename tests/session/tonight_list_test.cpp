/*
 * Builds the list of what can be seen from one place during one night and checks its rows,
 * sorting, filters, recommendations and text output. Most tests read one shared Tokyo list, while
 * two build their own: one needs star magnitudes from a catalogue, the other a night that never
 * gets dark. Filtering and recommending give back indices into the list's rows, not the rows
 * themselves, so a result has meaning only together with the list it came from.
 */
#include "session/tonight_list.h"

#include <gtest/gtest.h>

#include <QTimeZone>
#include <algorithm>
#include <cmath>

#include "data/star_catalogue.h"
#include "session/star_magnitude_lookup.h"
#include "session/tonight_text.h"
#include "sky/compass_point.h"

namespace lumivex::session {
namespace {

// The tests hand the same zone to tonightListOf as a separate argument, so a change of zone here
// has to be made there too.
sky::ObserverPlace tokyo()
{
    return sky::ObserverPlace{QStringLiteral("東京"), 35.6812, 139.7671, QByteArrayLiteral("Asia/Tokyo")};
}

// One list for the tests that read it: Tokyo on a winter evening.
const TonightList& tokyoWinter()
{
    // Built on the first call and kept for the rest of the run. It is const, so no test can change
    // what the next one reads.
    static const TonightList list =
        *tonightListOf(QDate(2026, 12, 16), tokyo(), QTimeZone("Asia/Tokyo"), data::NameIndex::everyName());
    return list;
}

// Keeps the order of `rows`, so a name's position is also its rank in the filtered result.
std::vector<QString> namesOf(const TonightList& list, const std::vector<std::size_t>& rows)
{
    std::vector<QString> names;
    for (const std::size_t row : rows)
        names.push_back(list.rows[row].name);
    return names;
}

// Matches the whole name: "M42" alone would not find "M42 オリオン大星雲".
bool has(const std::vector<QString>& names, const QString& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(TonightList, WinterEveningInTokyoHasOrionAndM42ButNotScorpius)
{
    const std::vector<QString> names = namesOf(tokyoWinter(), filteredRows(tokyoWinter(), TonightFilter{}));
    EXPECT_TRUE(has(names, QStringLiteral("オリオン座")));
    EXPECT_TRUE(has(names, QStringLiteral("M42 オリオン大星雲")));
    EXPECT_TRUE(has(names, QStringLiteral("シリウス")));
    EXPECT_FALSE(has(names, QStringLiteral("さそり座")));
    // Mid-December: Jupiter (RA 149, Dec +13) rises late and is high before dawn.
    EXPECT_TRUE(has(names, QStringLiteral("木星")));
    // The Sun is never a row.
    TonightFilter everything;
    // Lets every altitude through, so the Sun's absence below cannot be put down to the altitude
    // limit.
    everything.minAltitudeDeg = -90.0;
    const std::vector<QString> all = namesOf(tokyoWinter(), filteredRows(tokyoWinter(), everything));
    EXPECT_FALSE(has(all, QStringLiteral("太陽")));
}

// Constellations, objects, stars and bodies are all there: every one of the
// tables' 89 constellations that gets above the horizon tonight is a row.
TEST(TonightList, EveryKindIsListed)
{
    int constellations = 0;
    // One counter for each kind, indexed by the enum's value. The values must stay within 0 to 4,
    // and a further kind needs a longer array.
    int kinds[5] = {};
    for (const TonightRow& row : tokyoWinter().rows) {
        ++kinds[static_cast<int>(row.kind)];
        constellations += row.kind == TonightKind::Constellation;
        // The best moment is the one that counts: an object may be below the horizon for part of
        // the night and still be a row.
        EXPECT_GT(row.pass.best.horizontal.altitudeDeg, 0.0) << row.name.toStdString();
    }
    for (int count : kinds)
        EXPECT_GT(count, 0);
    // From 35.7 N all but the far southern constellations rise.
    EXPECT_GT(constellations, 60);
    EXPECT_LE(constellations, 89);
}

// Each sort orders what it says, whatever the rows are.
TEST(TonightList, SortsOrderByTheirKey)
{
    const TonightList& list = tokyoWinter();
    for (const TonightSort sort : {TonightSort::BestTime, TonightSort::Altitude, TonightSort::Magnitude}) {
        TonightFilter filter;
        filter.sort = sort;
        filter.minAltitudeDeg = 0.0;
        const std::vector<std::size_t> rows = filteredRows(list, filter);
        // Makes sure there are enough neighbours to compare; an empty result would pass the loop
        // unchecked.
        ASSERT_GT(rows.size(), 50u);
        // Comparing neighbours is enough, since an order that holds for each pair in turn holds
        // for the whole list. Equal keys may stand in either order.
        for (std::size_t i = 1; i < rows.size(); ++i) {
            const TonightRow& a = list.rows[rows[i - 1]];
            const TonightRow& b = list.rows[rows[i]];
            switch (sort) {
            case TonightSort::BestTime: EXPECT_LE(a.pass.best.utcJd, b.pass.best.utcJd); break;
            case TonightSort::Altitude:
                EXPECT_GE(a.pass.best.horizontal.altitudeDeg, b.pass.best.horizontal.altitudeDeg);
                break;
            case TonightSort::Magnitude:
                // A row without a magnitude counts as infinitely faint and so belongs at the end:
                // 2.0 followed by none passes, none followed by 2.0 fails.
                EXPECT_LE(a.magnitude.value_or(HUGE_VAL), b.magnitude.value_or(HUGE_VAL));
                break;
            }
        }
    }
}

// Each filter keeps exactly the rows its rule allows.
TEST(TonightList, FiltersKeepWhatTheirRuleAllows)
{
    const TonightList& list = tokyoWinter();
    struct Case {
        const char* name;
        TonightFilter filter;
    };
    TonightFilter planetsOnly;
    // Switches off the other four kinds, which leaves the planets.
    planetsOnly.moon = planetsOnly.constellations = planetsOnly.deepSky = planetsOnly.stars = false;
    TonightFilter brightOnly;
    brightOnly.magnitudeLimit = 5.0;
    TonightFilter high;
    high.minAltitudeDeg = 60.0;
    TonightFilter moonless;
    moonless.darkWithoutMoonOnly = true;
    for (const Case& c : {Case{"planets", planetsOnly}, Case{"bright", brightOnly}, Case{"high", high},
                          Case{"moonless", moonless}}) {
        SCOPED_TRACE(c.name);
        const std::vector<std::size_t> kept = filteredRows(list, c.filter);
        EXPECT_FALSE(kept.empty());
        for (std::size_t i = 0; i < list.rows.size(); ++i) {
            const TonightRow& row = list.rows[i];
            // The best moment depends on the filter: with moonless hours only, it can differ from
            // the row's own pass.best, and the altitude limit applies to this one.
            const std::optional<sky::BestMoment> best = bestMomentOf(row, c.filter);
            // Spells the rule out apart from filteredRows, so the two can disagree. With a limit
            // of 5.0, magnitude 4.0 stays and 6.0 goes, but a row with no magnitude stays. A row
            // with no best moment under the filter goes.
            const bool allowed =
                (c.filter.planets || row.kind != TonightKind::Planet) &&
                (c.filter.moon || row.kind != TonightKind::Moon) &&
                (c.filter.constellations || row.kind != TonightKind::Constellation) &&
                (c.filter.deepSky || row.kind != TonightKind::DeepSky) &&
                (c.filter.stars || row.kind != TonightKind::Star) &&
                (!c.filter.magnitudeLimit || !row.magnitude || *row.magnitude <= *c.filter.magnitudeLimit) &&
                best && best->horizontal.altitudeDeg >= c.filter.minAltitudeDeg;
            // An allowed row must be listed exactly once; listing it twice fails just as leaving
            // it out does.
            EXPECT_EQ(std::count(kept.begin(), kept.end(), i) == 1, allowed) << row.name.toStdString();
        }
    }
}

// Without the Moon, a row's best moment lies in the moonless dark hours: the
// Moon sets at 22:59 that night, so nothing is best before it.
TEST(TonightList, MoonlessBestMomentsLieAfterMoonset)
{
    const TonightList& list = tokyoWinter();
    // With exactly one moonless span, front() is the whole of it and the check below needs no
    // search.
    ASSERT_EQ(list.facts.darkWithoutMoon.size(), 1u);
    const sky::TimeSpan moonless = list.facts.darkWithoutMoon.front();
    TonightFilter filter;
    filter.darkWithoutMoonOnly = true;
    for (const std::size_t i : filteredRows(list, filter)) {
        const std::optional<sky::BestMoment> best = bestMomentOf(list.rows[i], filter);
        ASSERT_TRUE(best);
        EXPECT_TRUE(moonless.contains(best->utcJd)) << list.rows[i].name.toStdString();
    }
}

// The beginner's view: at most ten, each with a magnitude and a reason,
// brightest-first as far as altitude and the Moon allow: Jupiter (-2.5) and
// Sirius (-1.5) come before any deep-sky object of 4th magnitude or fainter.
TEST(TonightList, RecommendationsRankBrightAndHighFirst)
{
    // The first star, magnitude -1.46 at RA 101.287 and Dec -16.716, is the one whose magnitude
    // the Sirius row must take over below.
    data::StarCatalogue catalogue = data::StarCatalogue::fromText(
        "a,b,c,d,mag,ra,dec\n1,,,,-1.46,101.287,-16.716\n2,,,,0.45,88.793,7.407\n3,,,,0.08,79.172,45.998\n");
    const TonightList list = *tonightListOf(QDate(2026, 12, 16), tokyo(), QTimeZone("Asia/Tokyo"),
                                            data::NameIndex::everyName(), starMagnitudeLookupOf(catalogue));
    const std::vector<Recommendation> picks = recommendations(list, TonightFilter{});
    ASSERT_FALSE(picks.empty());
    EXPECT_LE(picks.size(), 10u);
    std::vector<QString> names;
    for (const Recommendation& pick : picks) {
        const TonightRow& row = list.rows[pick.row];
        names.push_back(row.name);
        EXPECT_TRUE(row.magnitude.has_value());
        EXPECT_FALSE(pick.reason.isEmpty());
        // A reason has to fit on one line.
        EXPECT_EQ(pick.reason.count(QLatin1Char('\n')), 0);
    }
    EXPECT_TRUE(has(names, QStringLiteral("木星")));
    EXPECT_TRUE(has(names, QStringLiteral("シリウス")));
    // Sirius's magnitude came from the catalogue's star at its position.
    for (const TonightRow& row : list.rows) {
        if (row.name == QStringLiteral("シリウス")) {
            EXPECT_DOUBLE_EQ(row.magnitude.value_or(0.0), -1.46);
        }
    }
    // A name that is not found gives names.size(). With ten picks that is 10, beyond every index,
    // so the comparison below fails instead of passing by accident.
    const auto position = [&](const QString& name) {
        return std::find(names.begin(), names.end(), name) - names.begin();
    };
    for (std::size_t i = 0; i < picks.size(); ++i) {
        const TonightRow& row = list.rows[picks[i].row];
        // Only faint deep-sky objects are bound to come after Sirius; one brighter than magnitude
        // 4.0 may stand anywhere.
        if (row.kind == TonightKind::DeepSky && *row.magnitude >= 4.0) {
            EXPECT_GT(static_cast<std::ptrdiff_t>(i), position(QStringLiteral("シリウス")));
        }
    }
}

TEST(TonightText, FactsNameEveryTimeAndTheTableHasItsHeaderFirst)
{
    const TonightList& list = tokyoWinter();
    const std::vector<std::pair<QString, QString>> facts = nightFactLines(list);
    // Has to stop the test when it fails, because front() needs at least one line.
    ASSERT_GE(facts.size(), 12u);
    EXPECT_EQ(facts.front().first, QStringLiteral("日の入り"));
    EXPECT_EQ(facts.front().second, QStringLiteral("16:29"));
    const QString table = tonightTable(list, TonightFilter{});
    // The table opens with the night's facts, one tab-separated pair to a line, and the first must
    // agree with nightFactLines above.
    EXPECT_TRUE(table.startsWith(QStringLiteral("項目\t値\n日の入り\t16:29\n")));
    // The first line break ends the last fact and the second leaves a blank line before the list's
    // own header.
    EXPECT_TRUE(table.contains(QStringLiteral("\n\n名前\t種類\t等級\t見ごろ\t高度(度)\t方位\t出\t入\n")));
}

// A night without astronomical darkness says so.
TEST(TonightText, WhiteNightSaysSo)
{
    // At 65 N in midsummer the Sun gets no lower than about 65 + 23.4 - 90 = -1.6 degrees, far
    // from the -18 that astronomical darkness needs.
    const sky::ObserverPlace north{QString(), 65.0, 25.0, QByteArrayLiteral("Europe/Helsinki")};
    const std::optional<TonightList> list =
        tonightListOf(QDate(2026, 6, 21), north, QTimeZone("Europe/Helsinki"), data::NameIndex::everyName());
    ASSERT_TRUE(list.has_value());
    bool said = false;
    // Label and wording must meet in the same line, and any one line that has both is enough.
    for (const auto& [label, value] : nightFactLines(*list))
        said =
            said || (label == QStringLiteral("注意") && value.contains(QStringLiteral("天文薄明が終わらず")));
    EXPECT_TRUE(said);
}

}  // namespace
}  // namespace lumivex::session
