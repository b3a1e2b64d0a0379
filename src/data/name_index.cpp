#include "data/name_index.h"

#include <algorithm>
#include <cstddef>

#include "data/name_folding.h"

namespace lumivex::data {
namespace {

QString fromTable(std::string_view text)
{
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
    const bool ascii = text.startsWith(QChar(u'(')) && text.endsWith(QChar(u')'));
    const bool fullWidth = text.startsWith(QChar(u'（')) && text.endsWith(QChar(u'）'));
    if (text.size() >= 2 && (ascii || fullWidth))
        text = text.mid(1, text.size() - 2).trimmed();
    return text;
}

void addKey(std::vector<QString>& keys, const QString& name)
{
    const QString folded = foldName(name);
    if (!folded.isEmpty() && std::find(keys.begin(), keys.end(), folded) == keys.end())
        keys.push_back(folded);
}

std::vector<QString> deepSkyKeys(const DeepSkyRecord& record)
{
    std::vector<QString> keys;
    addKey(keys, fromTable(record[DeepSkyRecord::Designation]));
    const QString name = nickname(record);
    addKey(keys, name);
    // 「プレアデス星団・すばる」 is two names.
    for (const QString& part : name.split(QChar(u'・'), Qt::SkipEmptyParts))
        addKey(keys, part);
    return keys;
}

std::optional<MatchRank> rankOf(const QString& key, const QString& query)
{
    if (key == query)
        return MatchRank::Exact;
    if (key.startsWith(query))
        return MatchRank::Prefix;
    if (key.contains(query))
        return MatchRank::Substring;
    return std::nullopt;
}

}  // namespace

NameTables NameTables::builtIn()
{
    return NameTables{constellationNameTable(), ngcTable(), messierTable(), starNameTable()};
}

NameIndex::NameIndex(const NameTables& tables) : tables_(tables)
{
    addConstellations();
    addDeepSky();
    addStars();
}

void NameIndex::addConstellations()
{
    for (std::size_t row = 1; row < tables_.constellations.size(); ++row) {
        const ConstellationRow& constellation = tables_.constellations[row];
        const QString japanese = fromTable(constellation.japaneseName).trimmed();
        std::vector<QString> keys;
        addKey(keys, japanese);
        addKey(keys, constellationJapanese(constellation.japaneseName));
        // Both halves of Serpens answer to plain へび.
        const qsizetype qualifier = qualifierStart(japanese);
        if (qualifier > 0)
            addKey(keys, japanese.left(qualifier));
        addKey(keys, fromTable(constellation.latinName));
        addKey(keys, fromTable(constellation.abbreviation));
        keyed_.push_back({{NameKind::Constellation, static_cast<int>(row)}, std::move(keys)});
    }
}

void NameIndex::addDeepSky()
{
    std::vector<QString> designations;
    for (std::size_t row = 1; row < tables_.deepSky.size(); ++row) {
        const DeepSkyRecord& record = tables_.deepSky[row];
        designations.push_back(fromTable(record[DeepSkyRecord::Designation]));
        keyed_.push_back({{NameKind::DeepSky, static_cast<int>(row)}, deepSkyKeys(record)});
    }
    // The featured rows copy deep-sky rows; only one the deep-sky table lacks
    // is an object of its own.
    for (std::size_t row = 1; row < tables_.featuredDeepSky.size(); ++row) {
        const DeepSkyRecord& record = tables_.featuredDeepSky[row];
        const QString designation = fromTable(record[DeepSkyRecord::Designation]);
        if (std::find(designations.begin(), designations.end(), designation) != designations.end())
            continue;
        keyed_.push_back({{NameKind::FeaturedDeepSky, static_cast<int>(row)}, deepSkyKeys(record)});
    }
}

void NameIndex::addStars()
{
    for (std::size_t row = 1; row < tables_.stars.size(); ++row) {
        std::vector<QString> keys;
        addKey(keys, fromTable(tables_.stars[row].name).trimmed());
        keyed_.push_back({{NameKind::Star, static_cast<int>(row)}, std::move(keys)});
    }
}

void NameIndex::setBodies(std::span<const BodyNameRow> bodies)
{
    std::erase_if(keyed_, [](const Keyed& keyed) { return keyed.entry.kind == NameKind::Body; });
    bodies_ = bodies;
    for (std::size_t row = 0; row < bodies_.size(); ++row) {
        std::vector<QString> keys;
        addKey(keys, fromTable(bodies_[row].japaneseName));
        addKey(keys, fromTable(bodies_[row].englishName));
        keyed_.push_back({{NameKind::Body, static_cast<int>(row)}, std::move(keys)});
    }
}

std::vector<NameMatch> NameIndex::find(QStringView query) const
{
    QString folded = foldName(query);
    if (const std::optional<QString> designation = normaliseDesignation(query))
        folded = foldName(*designation);  // "M042" is M42
    std::vector<NameMatch> matches;
    if (folded.isEmpty())
        return matches;
    for (const Keyed& keyed : keyed_) {
        std::optional<MatchRank> best;
        for (const QString& key : keyed.foldedKeys) {
            const std::optional<MatchRank> rank = rankOf(key, folded);
            if (rank && (!best || *rank < *best))
                best = rank;
        }
        if (best)
            matches.push_back({keyed.entry, *best});
    }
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
    QStringList texts;
    for (const NameMatch& match : find(typed)) {
        if (texts.size() >= maxCount)
            break;
        texts.append(displayText(match.entry));
    }
    return texts;
}

const DeepSkyRecord* NameIndex::deepSkyRecord(NameEntry entry) const
{
    const auto row = static_cast<std::size_t>(entry.row);
    if (entry.kind == NameKind::DeepSky && row < tables_.deepSky.size())
        return &tables_.deepSky[row];
    if (entry.kind == NameKind::FeaturedDeepSky && row < tables_.featuredDeepSky.size())
        return &tables_.featuredDeepSky[row];
    return nullptr;
}

QString NameIndex::displayText(NameEntry entry) const
{
    const auto row = static_cast<std::size_t>(entry.row);
    switch (entry.kind) {
    case NameKind::Constellation: {
        if (row >= tables_.constellations.size())
            return {};
        const ConstellationRow& constellation = tables_.constellations[row];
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
    case NameKind::Star:
        if (row >= tables_.stars.size())
            return {};
        return fromTable(tables_.stars[row].name).trimmed();
    case NameKind::Body: {
        if (row >= bodies_.size())
            return {};
        const QString japanese = fromTable(bodies_[row].japaneseName);
        const QString english = fromTable(bodies_[row].englishName);
        return english.isEmpty() ? japanese : japanese + QChar(u' ') + english;
    }
    }
    return {};
}

std::vector<NameEntry> NameIndex::entries() const
{
    std::vector<NameEntry> all;
    all.reserve(keyed_.size());
    for (const Keyed& keyed : keyed_)
        all.push_back(keyed.entry);
    return all;
}

}  // namespace lumivex::data
