/*
 * Gathers the names of sky objects from several tables into one list, keyed_, and searches it.
 * Each element pairs an entry, which is a kind and a row number, with the folded forms of that
 * object's names; texts for display are looked up again from the row. Queries go through the same
 * foldName as the keys, so the two can be compared directly. The constructor adds the fixed
 * tables, and setBodies replaces the solar system part and makes earlier Narrowing values stale. A
 * search ranks its matches, and list order decides between equal ranks.
 */
#include "data/name_index.h"

#include <algorithm>
#include <cstddef>

#include "data/name_folding.h"

namespace lumivex::data {
namespace {

QString fromTable(std::string_view text)
{
    // The length is passed because a string_view need not end in a zero byte.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Where a qualifier such as the （頭） of へび（頭） starts, or -1.
qsizetype qualifierStart(const QString& japaneseName)
{
    const qsizetype fullWidth = japaneseName.indexOf(QChar(u'（'));
    return fullWidth >= 0 ? fullWidth : japaneseName.indexOf(QChar(u'('));
}

// 「オリオン座」, and 「へび座（頭）」 with the qualifier after 座.
QString constellationJapanese(std::string_view tableName)
{
    const QString name = fromTable(tableName).trimmed();
    const qsizetype qualifier = qualifierStart(name);
    if (qualifier < 0)
        return name + QChar(u'座');
    return name.left(qualifier) + QChar(u'座') + name.mid(qualifier);
}

// The nickname column holds "(かに星雲)"; the parentheses are not part of the name.
QString nickname(const DeepSkyRecord& record)
{
    QString text = fromTable(record[DeepSkyRecord::Nickname]).trimmed();
    // Both ends must have the same width of parenthesis; a mixed pair stays part of the name.
    const bool ascii = text.startsWith(QChar(u'(')) && text.endsWith(QChar(u')'));
    const bool fullWidth = text.startsWith(QChar(u'（')) && text.endsWith(QChar(u'）'));
    if (text.size() >= 2 && (ascii || fullWidth))
        text = text.mid(1, text.size() - 2).trimmed();
    return text;
}

// Stores a name in the folded form that findAmong compares with. Empty table cells and names that
// fold to a key already present add nothing, so callers can pass alternatives without checking
// them first.
void addKey(std::vector<QString>& keys, const QString& name)
{
    const QString folded = foldName(name);
    if (!folded.isEmpty() && std::find(keys.begin(), keys.end(), folded) == keys.end())
        keys.push_back(folded);
}

// Collects the keys that come from the record itself; addDeepSkyOtherNames adds the rest.
// 「プレアデス星団・すばる」 gives the whole nickname and each of its two parts, while a nickname without ・
// splits into itself and is dropped as a duplicate.
std::vector<QString> deepSkyKeys(const DeepSkyRecord& record)
{
    std::vector<QString> keys;
    addKey(keys, fromTable(record[DeepSkyRecord::Designation]));
    const QString name = nickname(record);
    addKey(keys, name);
    // 「NGC4548?」: a doubtful identification is still the name people type.
    if (name.endsWith(QChar(u'?')))
        addKey(keys, name.chopped(1));
    // 「プレアデス星団・すばる」 is two names.
    for (const QString& part : name.split(QChar(u'・'), Qt::SkipEmptyParts))
        addKey(keys, part);
    return keys;
}

// A catalogue number matches its own object only: "NGC1" is not a short
// way of typing NGC1499.
std::optional<MatchRank> rankOf(const QString& key, const QString& query, bool catalogueNumber)
{
    if (key == query)
        return MatchRank::Exact;
    // This has to come before the prefix and substring tests, which would let NGC1 find NGC1499.
    if (catalogueNumber)
        return std::nullopt;
    // A prefix is also a substring, so the better rank is tested first. The query must not be
    // empty, or it would be a prefix of any key; findAmong returns early in that case.
    if (key.startsWith(query))
        return MatchRank::Prefix;
    if (key.contains(query))
        return MatchRank::Substring;
    return std::nullopt;
}

// Unlike trimmed(), this removes only U+0020 and only at the end, leaving leading spaces and
// U+3000 in place for the exact comparison in starOtherNames.
QString withoutTrailingSpaces(std::string_view name)
{
    QString text = fromTable(name);
    while (text.endsWith(QChar(u' ')))
        text.chop(1);
    return text;
}

}  // namespace

NameIndex NameIndex::everyName()
{
    NameIndex index;
    // The constructor makes no Body entries, so they are added here and come last in the list.
    index.setBodies(solarSystemBodyNames());
    return index;
}

NameTables NameTables::builtIn()
{
    // The values are matched to the members by position, so their order must follow the struct.
    return NameTables{constellationNameTable(),
                      ngcTable(),
                      messierTable(),
                      starNameTable(),
                      constellationKanjiTable(),
                      starOtherNamesTable(),
                      asterismTable(),
                      deepSkyOtherNamesTable()};
}

// tables_ must be set before the calls below, which all read it. Their order fixes the list order,
// and with it which of two equally ranked matches comes first: a constellation before a deep-sky
// object, a star or an asterism.
NameIndex::NameIndex(const NameTables& tables) : tables_(tables)
{
    addConstellations();
    addDeepSky();
    addStars();
    addAsterisms();
}

void NameIndex::addConstellations()
{
    // Row 0 is passed over here and in the other fixed tables, and the entry keeps the table's own
    // row number so that lookups can index with it directly.
    for (std::size_t row = 1; row < tables_.constellations.size(); ++row) {
        const ConstellationRow& constellation = tables_.constellations[row];
        const QString japanese = fromTable(constellation.japaneseName).trimmed();
        std::vector<QString> keys;
        addKey(keys, japanese);
        // For オリオン this folds to the key already there, as foldName drops a final 座. For へび（頭） the
        // 座 stands before the qualifier and stays, so a second key results.
        addKey(keys, constellationJapanese(constellation.japaneseName));
        // Both halves of Serpens answer to plain へび.
        const qsizetype qualifier = qualifierStart(japanese);
        // A parenthesis at position 0 leaves no name in front of it, so zero counts as no
        // qualifier here.
        if (qualifier > 0)
            addKey(keys, japanese.left(qualifier));
        addKey(keys, fromTable(constellation.latinName));
        addKey(keys, fromTable(constellation.abbreviation));
        const QString kana = qualifier > 0 ? japanese.left(qualifier) : japanese;
        for (std::size_t k = 1; k < tables_.constellationKanji.size(); ++k) {
            // Kana names are compared unfolded, so the spelling in both tables must agree exactly.
            // The loop does not stop at a hit, so several kanji rows may serve one constellation.
            if (fromTable(tables_.constellationKanji[k].kanaName) == kana)
                addKey(keys, fromTable(tables_.constellationKanji[k].kanji));
        }
        keyed_.push_back({{NameKind::Constellation, static_cast<int>(row)}, std::move(keys)});
    }
}

void NameIndex::addDeepSky()
{
    std::vector<QString> designations;
    for (std::size_t row = 1; row < tables_.deepSky.size(); ++row) {
        const DeepSkyRecord& record = tables_.deepSky[row];
        // Kept unfolded, to be compared as written with the featured designations below.
        designations.push_back(fromTable(record[DeepSkyRecord::Designation]));
        std::vector<QString> keys = deepSkyKeys(record);
        addDeepSkyOtherNames(record, keys);
        keyed_.push_back({{NameKind::DeepSky, static_cast<int>(row)}, std::move(keys)});
    }
    // The featured rows copy deep-sky rows; only one the deep-sky table lacks
    // is an object of its own.
    for (std::size_t row = 1; row < tables_.featuredDeepSky.size(); ++row) {
        const DeepSkyRecord& record = tables_.featuredDeepSky[row];
        const QString designation = fromTable(record[DeepSkyRecord::Designation]);
        if (std::find(designations.begin(), designations.end(), designation) != designations.end())
            continue;
        std::vector<QString> keys = deepSkyKeys(record);
        addDeepSkyOtherNames(record, keys);
        keyed_.push_back({{NameKind::FeaturedDeepSky, static_cast<int>(row)}, std::move(keys)});
    }
}

void NameIndex::addDeepSkyOtherNames(const DeepSkyRecord& record, std::vector<QString>& keys) const
{
    for (std::size_t row = 1; row < tables_.deepSkyOtherNames.size(); ++row) {
        // The scan goes on after a hit, so names spread over several rows of one designation are
        // all added.
        if (tables_.deepSkyOtherNames[row].designation != record[DeepSkyRecord::Designation])
            continue;
        for (std::string_view name : tables_.deepSkyOtherNames[row].names)
            addKey(keys, fromTable(name));
    }
}

void NameIndex::addStars()
{
    for (std::size_t row = 1; row < tables_.stars.size(); ++row) {
        std::vector<QString> keys;
        addKey(keys, fromTable(tables_.stars[row].name).trimmed());
        // Made before the keys are complete because starOtherNames finds the star through its
        // entry.
        const NameEntry entry{NameKind::Star, static_cast<int>(row)};
        if (const StarOtherNamesRow* other = starOtherNames(entry)) {
            addKey(keys, fromTable(other->latinName));
            addKey(keys, fromTable(other->bayerName));
            for (std::string_view name : other->traditionalNames)
                addKey(keys, fromTable(name));
        }
        keyed_.push_back({entry, std::move(keys)});
    }
}

void NameIndex::addAsterisms()
{
    for (std::size_t row = 1; row < tables_.asterisms.size(); ++row) {
        std::vector<QString> keys;
        addKey(keys, fromTable(tables_.asterisms[row].name));
        for (std::string_view name : tables_.asterisms[row].otherNames)
            addKey(keys, fromTable(name));
        keyed_.push_back({{NameKind::Asterism, static_cast<int>(row)}, std::move(keys)});
    }
}

void NameIndex::setBodies(std::span<const BodyNameRow> bodies)
{
    // Old bodies go first, so that a second call replaces them and leaves no entry pointing at a
    // row of the former span.
    std::erase_if(keyed_, [](const Keyed& keyed) { return keyed.entry.kind == NameKind::Body; });
    bodies_ = bodies;
    // A Narrowing holds positions in keyed_, which the lines around this one change. The new count
    // makes findAmong ignore such positions and search the whole list.
    ++bodiesSet_;
    // Unlike the fixed tables, bodies are used from row 0.
    for (std::size_t row = 0; row < bodies_.size(); ++row) {
        std::vector<QString> keys;
        addKey(keys, fromTable(bodies_[row].japaneseName));
        addKey(keys, fromTable(bodies_[row].englishName));
        addKey(keys, fromTable(bodies_[row].reading));
        keyed_.push_back({{NameKind::Body, static_cast<int>(row)}, std::move(keys)});
    }
}

std::vector<NameMatch> NameIndex::find(QStringView query) const
{
    return findAmong(query, nullptr);
}

std::vector<NameMatch> NameIndex::find(QStringView query, Narrowing& narrowing) const
{
    return findAmong(query, &narrowing);
}

// Folds the query, ranks each candidate by its best key and sorts the result. With a Narrowing
// from the preceding, shorter query it visits only the entries that held that text, and then
// stores the new state for the next call.
std::vector<NameMatch> NameIndex::findAmong(QStringView query, Narrowing* narrowing) const
{
    std::vector<NameMatch> matches;
    // The limit applies to the raw text, before any folding work is spent on it. The emptied
    // Narrowing makes the next search a full one.
    if (query.size() > kLongestQuery) {
        if (narrowing)
            *narrowing = Narrowing{};
        return matches;
    }
    QString folded = foldName(query);
    const std::optional<QString> designation = normaliseDesignation(query);
    // Keys are case-folded while a designation is upper case, so it is folded again: "Messier 042"
    // becomes "M42" and then "m42".
    if (designation)
        folded = foldName(*designation);  // "M042" is M42
    // Text made only of spaces or invisible characters ends here; as an empty query it would match
    // everything by prefix.
    if (folded.isEmpty()) {
        if (narrowing)
            *narrowing = Narrowing{};
        return matches;
    }
    // Every key that holds the longer text holds the shorter one it goes on from.
    const bool narrows = narrowing && narrowing->bodiesSet == bodiesSet_ && !narrowing->folded.isEmpty() &&
                         folded.startsWith(narrowing->folded);
    // Holds more than the matches. "NGC1" matches no longer number, yet NGC1499 contains it and
    // must be kept here, or typing on to "NGC1499" would search a list without it.
    std::vector<std::size_t> holding;
    const auto consider = [&](std::size_t position) {
        const Keyed& keyed = keyed_[position];
        std::optional<MatchRank> best;
        bool holds = false;
        for (const QString& key : keyed.foldedKeys) {
            holds = holds || key.contains(folded);
            const std::optional<MatchRank> rank = rankOf(key, folded, designation.has_value());
            // A smaller MatchRank is the better one; the entry is reported once, with the best
            // rank among its keys.
            if (rank && (!best || *rank < *best))
                best = rank;
        }
        if (holds)
            holding.push_back(position);
        if (best)
            matches.push_back({keyed.entry, *best});
    };
    // The test is on folded text because typing on can change its start: "M0" folds to "m0" but
    // "M04" to "m4", which calls for a full search.
    if (narrows) {
        // Positions were stored in ascending order, so matches arrive in the same order as from a
        // full search.
        for (const std::size_t position : narrowing->holding)
            consider(position);
    } else {
        for (std::size_t position = 0; position < keyed_.size(); ++position)
            consider(position);
    }
    // Replaced only now, since the loop above may still have been reading the old positions.
    if (narrowing)
        *narrowing = Narrowing{folded, std::move(holding), bodiesSet_};
    // The sort must be stable to keep list order within a rank.
    std::stable_sort(matches.begin(), matches.end(),
                     [](const NameMatch& a, const NameMatch& b) { return a.rank < b.rank; });
    return matches;
}

std::optional<NameEntry> NameIndex::first(QStringView query) const
{
    const std::vector<NameMatch> matches = find(query);
    if (matches.empty())
        return std::nullopt;
    return matches.front().entry;
}

QStringList NameIndex::completions(QStringView typed, int maxCount) const
{
    // An empty Narrowing forces a full search, and its new contents are dropped on return.
    Narrowing fresh;
    return completions(typed, maxCount, fresh);
}

QStringList NameIndex::completions(QStringView typed, int maxCount, Narrowing& narrowing) const
{
    QStringList texts;
    for (const NameMatch& match : find(typed, narrowing)) {
        // The search itself is already complete, so a small maxCount shortens the texts but not
        // what narrowing remembers. Zero or less gives an empty list.
        if (texts.size() >= maxCount)
            break;
        texts.append(displayText(match.entry));
    }
    return texts;
}

const DeepSkyRecord* NameIndex::deepSkyRecord(NameEntry entry) const
{
    // A negative row turns into a huge unsigned value and fails the bounds checks below; the other
    // lookups by entry rely on the same conversion.
    const auto row = static_cast<std::size_t>(entry.row);
    if (entry.kind == NameKind::DeepSky && row < tables_.deepSky.size())
        return &tables_.deepSky[row];
    if (entry.kind == NameKind::FeaturedDeepSky && row < tables_.featuredDeepSky.size())
        return &tables_.featuredDeepSky[row];
    return nullptr;
}

const AsterismRow* NameIndex::asterism(NameEntry entry) const
{
    const auto row = static_cast<std::size_t>(entry.row);
    if (entry.kind == NameKind::Asterism && row > 0 && row < tables_.asterisms.size())
        return &tables_.asterisms[row];
    return nullptr;
}

// Links a star to its other names by the kana name, as the two tables share no row numbers. The
// first equal name wins, and null means that the entry is no valid star or has no such row. It
// scans the table on each call, which addStars makes once per star.
const StarOtherNamesRow* NameIndex::starOtherNames(NameEntry entry) const
{
    const auto row = static_cast<std::size_t>(entry.row);
    if (entry.kind != NameKind::Star || row == 0 || row >= tables_.stars.size())
        return nullptr;
    const QString name = withoutTrailingSpaces(tables_.stars[row].name);
    for (std::size_t other = 1; other < tables_.starOtherNames.size(); ++other) {
        if (fromTable(tables_.starOtherNames[other].kanaName) == name)
            return &tables_.starOtherNames[other];
    }
    return nullptr;
}

// Builds the text shown for an entry, with its second name after a space where there is one. A row
// outside its table gives an empty string.
QString NameIndex::displayText(NameEntry entry) const
{
    const auto row = static_cast<std::size_t>(entry.row);
    switch (entry.kind) {
    case NameKind::Constellation: {
        if (row >= tables_.constellations.size())
            return {};
        const ConstellationRow& constellation = tables_.constellations[row];
        // オリオン is shown as 「オリオン座 Orion」.
        return constellationJapanese(constellation.japaneseName) + QChar(u' ') +
               fromTable(constellation.latinName);
    }
    case NameKind::DeepSky:
    case NameKind::FeaturedDeepSky: {
        const DeepSkyRecord* record = deepSkyRecord(entry);
        if (!record)
            return {};
        const QString designation = fromTable((*record)[DeepSkyRecord::Designation]);
        const QString name = nickname(*record);
        return name.isEmpty() ? designation : designation + QChar(u' ') + name;
    }
    case NameKind::Star: {
        if (row >= tables_.stars.size())
            return {};
        const QString name = fromTable(tables_.stars[row].name).trimmed();
        const StarOtherNamesRow* other = starOtherNames(entry);
        return other ? name + QChar(u' ') + fromTable(other->latinName) : name;
    }
    case NameKind::Asterism: {
        const AsterismRow* found = asterism(entry);
        return found ? fromTable(found->name) : QString();
    }
    case NameKind::Body: {
        if (row >= bodies_.size())
            return {};
        const QString japanese = fromTable(bodies_[row].japaneseName);
        const QString english = fromTable(bodies_[row].englishName);
        return english.isEmpty() ? japanese : japanese + QChar(u' ') + english;
    }
    }
    // Each case above returns, so this is reached only by a kind that none of them names.
    return {};
}

// Lists the entries in list order, which is also the order of equally ranked matches.
std::vector<NameEntry> NameIndex::entries() const
{
    std::vector<NameEntry> all;
    all.reserve(keyed_.size());
    for (const Keyed& keyed : keyed_)
        all.push_back(keyed.entry);
    return all;
}

}  // namespace lumivex::data
