/*
 * Builds the list of targets for one night, then filters, sorts and ranks it. tonightListOf takes
 * each entry of the name index, has candidateOf turn it into a row and a target, and keeps it if
 * its best moment lies above the horizon. filteredRows and recommendations leave that list
 * untouched and answer with positions in list.rows, so a filter can change without the night being
 * computed again, but the positions hold only while the rows stay as they are. Both judge a row by
 * the moment bestMomentOf gives.
 */
#include "session/tonight_list.h"

#include <algorithm>
#include <cmath>

#include "sky/clock_text.h"
#include "sky/compass_point.h"
#include "sky/solar_system_body.h"

namespace lumivex::session {
namespace {

QString fromTable(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).trimmed();
}

// 「木星 Jupiter」 → 「木星」: the Japanese part of a display text.
QString japanesePart(const QString& displayText)
{
    // A text without a space is kept whole.
    const qsizetype space = displayText.indexOf(QLatin1Char(' '));
    return space < 0 ? displayText : displayText.left(space);
}

std::optional<double> magnitudeOf(std::string_view text)
{
    bool ok = false;
    const double value = fromTable(text).toDouble(&ok);
    // Qt reads inf and nan as numbers too, and a NaN would break the ordering the sorts rely on.
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

// A row still waiting for its pass, with the target NightSky needs to work it out: a body for the
// solar system, a fixed direction for the other kinds.
struct Candidate {
    TonightRow row;
    sky::NightTarget target;
};

// Gives nothing for an entry that has no place in the list. entry.row indexes a different table
// depending on the kind, and the constellation and star cases use it as it is, so the entry must
// come from an index over those tables.
std::optional<Candidate> candidateOf(const data::NameEntry& entry, const data::NameIndex& names,
                                     const StarMagnitudeLookup& starMagnitude)
{
    const QString display = names.displayText(entry);
    const auto row = static_cast<std::size_t>(entry.row);
    Candidate candidate;
    candidate.row.entry = entry;
    candidate.row.searchText = display;
    switch (entry.kind) {
    case data::NameKind::Body: {
        // The Sun has its row among the bodies but is no target for the dark hours.
        if (row >= sky::kSolarSystemBodies.size() ||
            sky::kSolarSystemBodies[row] == sky::SolarSystemBody::Sun)
            return std::nullopt;
        const sky::SolarSystemBody body = sky::kSolarSystemBodies[row];
        candidate.target.body = body;
        candidate.row.name = sky::japaneseNameOf(body);
        const bool moon = body == sky::SolarSystemBody::Moon;
        candidate.row.kind = moon ? TonightKind::Moon : TonightKind::Planet;
        candidate.row.kindText = moon ? QStringLiteral("月") : QStringLiteral("惑星");
        return candidate;
    }
    case data::NameKind::Constellation: {
        const data::ConstellationRow& constellation = data::constellationNameTable()[row];
        candidate.target.direction = {constellation.labelRaDeg,
                                      static_cast<double>(constellation.labelDecDeg)};
        candidate.row.name = japanesePart(display);
        candidate.row.kind = TonightKind::Constellation;
        candidate.row.kindText = QStringLiteral("星座");
        return candidate;
    }
    case data::NameKind::DeepSky:
    case data::NameKind::FeaturedDeepSky: {
        const data::DeepSkyRecord* record = names.deepSkyRecord(entry);
        if (!record)
            return std::nullopt;
        const std::optional<data::PlotPosition> position = data::plotPosition(*record);
        if (!position)
            return std::nullopt;
        candidate.target.direction = {position->raDeg, position->decDeg};
        // Kept whole, unlike constellations and stars: cutting 「M42 オリオン大星雲」 at its space would
        // leave only 「M42」.
        candidate.row.name = display;
        candidate.row.kind = TonightKind::DeepSky;
        candidate.row.kindText = fromTable((*record)[data::DeepSkyRecord::ObjectType]);
        candidate.row.magnitude = magnitudeOf((*record)[data::DeepSkyRecord::Magnitude]);
        return candidate;
    }
    case data::NameKind::Star: {
        const data::StarNameRow& star = data::starNameTable()[row];
        candidate.target.direction = {star.raDeg, star.decDeg};
        candidate.row.name = japanesePart(display);
        candidate.row.kind = TonightKind::Star;
        candidate.row.kindText = QStringLiteral("恒星");
        // The default lookup is an empty std::function, and calling that throws. The position goes
        // in exactly as the table has it, since the lookup from starMagnitudeLookupOf compares
        // with ==.
        if (starMagnitude)
            candidate.row.magnitude = starMagnitude(star.raDeg, star.decDeg);
        return candidate;
    }
    // Leaves the switch for the empty result, so asterisms are not listed.
    case data::NameKind::Asterism: break;
    }
    return std::nullopt;
}

bool kindShown(TonightKind kind, const TonightFilter& filter)
{
    switch (kind) {
    case TonightKind::Moon: return filter.moon;
    case TonightKind::Planet: return filter.planets;
    case TonightKind::Constellation: return filter.constellations;
    case TonightKind::DeepSky: return filter.deepSky;
    case TonightKind::Star: return filter.stars;
    }
    return false;
}

// Weights of the beginner's ranking, brightness first: a magnitude brighter
// counts as much as 30 degrees higher in the sky, or 60 degrees further from
// a bright Moon.
constexpr double kAltitudeDegPerMagnitude = 30.0;
constexpr double kMoonDistanceDegPerMagnitude = 60.0;
// The Moon's glare matters within this distance, and only when it is up and lit.
constexpr double kMoonGlareDeg = 60.0;
constexpr double kGlaringLitFraction = 0.25;

// A higher score is a better pick. The row must have a magnitude, which recommendations checks
// beforehand.
double recommendationScore(const TonightRow& row, const sky::BestMoment& best, double moonLitFraction)
{
    // Magnitudes fall as brightness grows, hence the minus: -2.0 at 45° scores 2.0 + 1.5 = 3.5.
    double score = -*row.magnitude + best.horizontal.altitudeDeg / kAltitudeDegPerMagnitude;
    // The distance stops counting at 60°: 30° from the Moon adds 0.5, while 60° and 120° both add
    // 1.0.
    if (row.kind != TonightKind::Moon && moonLitFraction >= kGlaringLitFraction)
        score += std::min(row.pass.moonDistanceDeg, kMoonGlareDeg) / kMoonDistanceDegPerMagnitude;
    return score;
}

// Reads the magnitude before looking at the kind, so even the Moon's row must have one.
QString reasonOf(const TonightRow& row, const sky::BestMoment& best, const TonightList& list)
{
    const QString when = sky::clockText(best.utcJd, list.zone);
    const QString where = QStringLiteral("%1の空、高度 %2°")
                              .arg(sky::compassPointOf(best.horizontal.azimuthDeg))
                              .arg(std::lround(best.horizontal.altitudeDeg));
    const QString brightness = QStringLiteral("%1 等").arg(*row.magnitude, 0, 'f', 1);
    if (row.kind == TonightKind::Moon)
        return QStringLiteral("月齢 %1、%2 に%3。双眼鏡でも欠け際のクレーターが見えます")
            .arg(list.facts.moon.ageDays, 0, 'f', 1)
            .arg(when, where);
    // 南中 is written only when the best moment is the transit itself.
    const QString timing = best.atTransit ? QStringLiteral("%1 に南中（%2）").arg(when, where)
                                          : QStringLiteral("%1 に%2").arg(when, where);
    QString line = QStringLiteral("%1と明るく、%2").arg(brightness, timing);
    // The same threshold as in the score, so the line mentions the Moon just when its distance
    // counted.
    if (list.facts.moon.litFraction >= kGlaringLitFraction)
        line += row.pass.moonDistanceDeg >= kMoonGlareDeg
                    ? QStringLiteral("。月から %1° 離れています").arg(std::lround(row.pass.moonDistanceDeg))
                    : QStringLiteral("。月に %1° と近いので注意").arg(std::lround(row.pass.moonDistanceDeg));
    return line;
}

}  // namespace

std::optional<TonightList> tonightListOf(const QDate& evening, const sky::ObserverPlace& place,
                                         const QTimeZone& zone, const data::NameIndex& names,
                                         const StarMagnitudeLookup& starMagnitude)
{
    const std::optional<sky::NightFacts> facts = sky::nightFactsOf(evening, place, zone);
    if (!facts)
        return std::nullopt;
    TonightList list{evening, place, zone, *facts, {}};
    const sky::NightSky night(*facts, place);
    for (const data::NameEntry& entry : names.entries()) {
        std::optional<Candidate> candidate = candidateOf(entry, names, starMagnitude);
        if (!candidate)
            continue;
        candidate->row.pass = night.passOf(candidate->target);
        // A best altitude of exactly 0° is dropped as well.
        if (candidate->row.pass.best.horizontal.altitudeDeg <= 0.0)
            continue;
        // candidateOf leaves a body's magnitude unset, because it comes with the pass.
        if (candidate->target.body && !candidate->row.magnitude)
            candidate->row.magnitude = candidate->row.pass.visualMagnitude;
        list.rows.push_back(std::move(candidate->row));
    }
    return list;
}

std::optional<sky::BestMoment> bestMomentOf(const TonightRow& row, const TonightFilter& filter)
{
    // This one can be absent, and filteredRows then drops the row.
    if (filter.darkWithoutMoonOnly)
        return row.pass.bestWithoutMoon;
    return row.pass.best;
}

std::vector<std::size_t> filteredRows(const TonightList& list, const TonightFilter& filter)
{
    struct Kept {
        std::size_t row;
        sky::BestMoment best;
    };
    std::vector<Kept> kept;
    kept.reserve(list.rows.size());
    for (std::size_t i = 0; i < list.rows.size(); ++i) {
        const TonightRow& row = list.rows[i];
        if (!kindShown(row.kind, filter))
            continue;
        // A limit of 6.0 keeps 6.0 and drops 6.1.
        if (filter.magnitudeLimit && row.magnitude && *row.magnitude > *filter.magnitudeLimit)
            continue;
        // The altitude floor is measured at the chosen moment, so asking for moonless hours can
        // drop a row that passes without that wish. A row exactly at the floor stays.
        const std::optional<sky::BestMoment> best = bestMomentOf(row, filter);
        if (!best || best->horizontal.altitudeDeg < filter.minAltitudeDeg)
            continue;
        kept.push_back({i, *best});
    }
    const auto magnitudeKey = [&](const Kept& k) {
        // Rows without a magnitude go last.
        return list.rows[k.row].magnitude.value_or(HUGE_VAL);
    };
    // Stable, so equal rows keep the index's order; when sorting by magnitude that includes the
    // rows without one, which share a key.
    std::stable_sort(kept.begin(), kept.end(), [&](const Kept& a, const Kept& b) {
        switch (filter.sort) {
        case TonightSort::BestTime: return a.best.utcJd < b.best.utcJd;
        case TonightSort::Altitude: return a.best.horizontal.altitudeDeg > b.best.horizontal.altitudeDeg;
        case TonightSort::Magnitude: return magnitudeKey(a) < magnitudeKey(b);
        }
        return false;
    });
    std::vector<std::size_t> rows;
    rows.reserve(kept.size());
    for (const Kept& k : kept)
        rows.push_back(k.row);
    return rows;
}

std::vector<Recommendation> recommendations(const TonightList& list, const TonightFilter& filter)
{
    constexpr std::size_t kShown = 10;
    struct Scored {
        std::size_t row;
        double score;
        sky::BestMoment best;
    };
    std::vector<Scored> scored;
    // The filter's own sort only settles ties here, since the stable sort below reorders by score.
    for (const std::size_t i : filteredRows(list, filter)) {
        const TonightRow& row = list.rows[i];
        const std::optional<sky::BestMoment> best = bestMomentOf(row, filter);
        // Constellations get no magnitude from candidateOf and so are never picked. filteredRows
        // returns only rows that have a best moment; the second test guards the dereference.
        if (!row.magnitude || !best)
            continue;
        scored.push_back({i, recommendationScore(row, *best, list.facts.moon.litFraction), *best});
    }
    std::stable_sort(scored.begin(), scored.end(),
                     [](const Scored& a, const Scored& b) { return a.score > b.score; });
    // Cut before the texts are built, so at most ten reasons are written.
    if (scored.size() > kShown)
        scored.resize(kShown);
    std::vector<Recommendation> picks;
    for (const Scored& s : scored)
        picks.push_back({s.row, reasonOf(list.rows[s.row], s.best, list)});
    return picks;
}

}  // namespace lumivex::session
