#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "data/sky_tables.h"

// Finding anything by name: constellations, deep-sky objects, named stars
// and, when a caller supplies them, the Sun, Moon and planets. Entries point
// at table rows; every text shown comes from the tables themselves.
namespace lumivex::data {

enum class NameKind {
    Constellation,    // a row of constellationNameTable()
    DeepSky,          // a row of ngcTable()
    FeaturedDeepSky,  // a row of messierTable() whose object ngcTable() lacks
    Star,             // a row of starNameTable()
    Body,             // a row of the caller's body list
};

struct NameEntry {
    NameKind kind = NameKind::Constellation;
    int row = 0;

    friend bool operator==(const NameEntry&, const NameEntry&) = default;
};

// Better ranks sort first.
enum class MatchRank { Exact, Prefix, Substring };

struct NameMatch {
    NameEntry entry;
    MatchRank rank = MatchRank::Exact;
};

// A body named by the caller; an empty row (both names empty) is never found.
struct BodyNameRow {
    std::string_view japaneseName;  // "月", "木星"
    std::string_view englishName;   // "Moon", "Jupiter"
};

// The tables the index reads; rows 1 .. size() - 1 of each are used.
struct NameTables {
    std::span<const ConstellationRow> constellations;
    std::span<const DeepSkyRecord> deepSky;
    std::span<const DeepSkyRecord> featuredDeepSky;
    std::span<const StarNameRow> stars;

    static NameTables builtIn();
};

class NameIndex {
public:
    // The tables must outlive the index; the built-in ones always do.
    explicit NameIndex(const NameTables& tables = NameTables::builtIn());

    // Makes the bodies findable, every row of the list, in its order, after
    // all table entries. The list must outlive the index; a later call
    // replaces the earlier list.
    void setBodies(std::span<const BodyNameRow> bodies);

    // Exact matches of the folded query first, then prefix, then substring
    // matches; table order within a rank. Nothing for an empty query.
    std::vector<NameMatch> find(QStringView query) const;

    // What Enter takes: the first of find(), if any.
    std::optional<NameEntry> first(QStringView query) const;

    // The completion list for a typed text: display texts of find(), at
    // most maxCount of them.
    QStringList completions(QStringView typed, int maxCount) const;

    // 「オリオン座 Orion」, 「M42 オリオン大星雲」, 「ポラリス」.
    QString displayText(NameEntry entry) const;

    // The record of a deep-sky entry, null for the other kinds.
    const DeepSkyRecord* deepSkyRecord(NameEntry entry) const;

    // Every entry in index order.
    std::vector<NameEntry> entries() const;

private:
    struct Keyed {
        NameEntry entry;
        std::vector<QString> foldedKeys;
    };

    void addConstellations();
    void addDeepSky();
    void addStars();

    NameTables tables_;
    std::span<const BodyNameRow> bodies_;
    std::vector<Keyed> keyed_;
};

}  // namespace lumivex::data
