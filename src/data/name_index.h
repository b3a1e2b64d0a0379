#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "data/sky_tables.h"

// Finding anything by name: constellations, deep-sky objects, named stars,
// asterisms and, when a caller supplies them, the Sun, Moon and planets.
// The search field and the command line's --chart both ask this one index. Entries point
// at table rows; every text shown comes from the tables themselves.
namespace lumivex::data {

enum class NameKind {
    Constellation,    // a row of constellationNameTable()
    DeepSky,          // a row of ngcTable()
    FeaturedDeepSky,  // a row of messierTable() whose object ngcTable() lacks
    Star,             // a row of starNameTable()
    Body,             // a row of the caller's body list
    Asterism,         // a row of asterismTable()
};

// The longest text looked up. Names are short; a longer text (a paste gone
// wrong) finds nothing at once instead of being folded and compared.
inline constexpr qsizetype kLongestQuery = 64;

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
    std::string_view reading;       // "つき", "もくせい"; may be empty
};

// The Sun, Moon and planets in sky::kSolarSystemBodies order.
std::span<const BodyNameRow> solarSystemBodyNames();

// The tables the index reads; rows 1 .. size() - 1 of each are used.
struct NameTables {
    std::span<const ConstellationRow> constellations;
    std::span<const DeepSkyRecord> deepSky;
    std::span<const DeepSkyRecord> featuredDeepSky;
    std::span<const StarNameRow> stars;
    // Further names for the rows above, and the asterisms; may be left empty.
    std::span<const ConstellationKanjiRow> constellationKanji;
    std::span<const StarOtherNamesRow> starOtherNames;
    std::span<const AsterismRow> asterisms;
    std::span<const DeepSkyOtherNamesRow> deepSkyOtherNames;

    static NameTables builtIn();
};

class NameIndex {
public:
    // The tables must outlive the index; the built-in ones always do.
    explicit NameIndex(const NameTables& tables = NameTables::builtIn());
    // Every name the viewer knows: the built-in tables and the Sun, Moon and
    // planets, as the search field and --chart look them up.
    static NameIndex everyName();

    // Makes the bodies findable, every row of the list, in its order, after
    // all table entries. The list must outlive the index; a later call
    // replaces the earlier list.
    void setBodies(std::span<const BodyNameRow> bodies);

    // Exact matches of the folded query first, then prefix, then substring
    // matches; table order within a rank. Nothing for an empty query or one
    // longer than kLongestQuery. A catalogue number ("NGC1", "M4") finds that
    // object only, never a longer number that begins with it.
    std::vector<NameMatch> find(QStringView query) const;

    // What find() keeps between the texts of one search field: the folded
    // text last looked for and the entries holding it. A text that goes on
    // from it is looked for among those entries only, so each keystroke
    // compares fewer names, not more.
    struct Narrowing {
        QString folded;
        std::vector<std::size_t> holding;  // positions in the index
        int bodiesSet = 0;                 // setBodies() calls it was made after
    };
    // find() as the user types, the same matches, narrowing as it goes.
    std::vector<NameMatch> find(QStringView query, Narrowing& narrowing) const;

    // What Enter takes: the first of find(), if any.
    std::optional<NameEntry> first(QStringView query) const;

    // The completion list for a typed text: display texts of find(), at
    // most maxCount of them.
    QStringList completions(QStringView typed, int maxCount) const;
    QStringList completions(QStringView typed, int maxCount, Narrowing& narrowing) const;

    // 「オリオン座 Orion」, 「M42 オリオン大星雲」, 「シリウス Sirius」, 「北斗七星」.
    QString displayText(NameEntry entry) const;

    // The record of a deep-sky entry, null for the other kinds.
    const DeepSkyRecord* deepSkyRecord(NameEntry entry) const;
    // The row of an asterism entry, null for the other kinds.
    const AsterismRow* asterism(NameEntry entry) const;
    // The other names of a star entry, null when the table has none.
    const StarOtherNamesRow* starOtherNames(NameEntry entry) const;

    // Every entry in index order.
    std::vector<NameEntry> entries() const;

private:
    struct Keyed {
        NameEntry entry;
        std::vector<QString> foldedKeys;
    };

    void addConstellations();
    void addDeepSky();
    void addDeepSkyOtherNames(const DeepSkyRecord& record, std::vector<QString>& keys) const;
    std::vector<NameMatch> findAmong(QStringView query, Narrowing* narrowing) const;
    void addStars();
    void addAsterisms();

    NameTables tables_;
    std::span<const BodyNameRow> bodies_;
    int bodiesSet_ = 0;  // a new body list moves entries: narrowings made before start again
    std::vector<Keyed> keyed_;
};

}  // namespace lumivex::data
