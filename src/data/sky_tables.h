#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

// The built-in sky tables. Every table keeps an empty row 0 that no loop
// reads; loops run over rows 1 .. size() - 1.
namespace lumivex::data {

struct ConstellationRow {
    int number = 0;                 // column 0: 742 for the tail of Serpens
    std::string_view abbreviation;  // column 1: "And", "CMa"
    std::string_view latinName;     // column 2: "Canis Major"
    std::string_view japaneseName;  // column 3: "オリオン", "へび（頭）"
    double labelRaDeg = 0.0;        // column 4
    int labelDecDeg = 0;            // column 5: whole degrees
};

struct ConstellationLine {
    int figure = 0;  // row position of the constellation in the constellation table
    double ra1Deg = 0.0;
    double dec1Deg = 0.0;
    double ra2Deg = 0.0;
    double dec2Deg = 0.0;
};

// A deep-sky record: ten text fields, the coordinates as decimal text too.
struct DeepSkyRecord {
    enum Column {
        Designation = 0,
        Magnitude = 1,
        ObjectType = 2,
        Constellation = 3,
        Nickname = 4,
        PlotRa = 5,
        PlotDec = 6,
        RaText = 7,
        DecText = 8,
        PictureFile = 9,
    };
    std::array<std::string_view, 10> fields{};

    std::string_view operator[](int column) const { return fields[static_cast<std::size_t>(column)]; }
};

// Where a deep-sky object is plotted: its plot RA and Dec read as degrees,
// absent when either is not a number.
struct PlotPosition {
    double raDeg = 0.0;
    double decDeg = 0.0;
};
std::optional<PlotPosition> plotPosition(const DeepSkyRecord& record);
// Where the object is, to the arcsecond, read from its RA and Dec texts
// ("05h 35m 16.5s", "-05°23′23″"); the plot position is rounded for the
// chart. Absent when either text does not read.
std::optional<PlotPosition> exactPosition(const DeepSkyRecord& record);

struct StarNameRow {
    std::string_view name;  // drawn exactly as stored, trailing spaces included
    double raDeg = 0.0;
    double decDeg = 0.0;
};

// The customary kanji writing of a constellation's kana name.
struct ConstellationKanjiRow {
    std::string_view kanaName;  // as constellationNameTable() has it, without a （頭）-like qualifier
    std::string_view kanji;     // "大熊座"
};

// The other names of a star of starNameTable().
struct StarOtherNamesRow {
    std::string_view kanaName;   // as starNameTable() has it, without trailing spaces
    std::string_view latinName;  // "Sirius"
    std::string_view bayerName;  // "α CMa"
    // Old Japanese and Chinese names and their kana readings; unused slots empty.
    std::array<std::string_view, 6> traditionalNames{};
};

// Names of a deep-sky object its table row does not hold.
struct DeepSkyOtherNamesRow {
    std::string_view designation;             // "M45"
    std::array<std::string_view, 4> names{};  // unused slots empty
};

// A figure people know that is not a constellation: its stars and the
// lines that join them.
struct AsterismStar {
    std::string_view name;  // "ドゥベー"
    double raDeg = 0.0;     // J2000
    double decDeg = 0.0;
};

struct AsterismLine {
    int from = 0;  // indices into the asterism's stars
    int to = 0;
};

struct AsterismRow {
    std::string_view name;                       // "北斗七星"
    std::array<std::string_view, 4> otherNames;  // readings and English names; unused slots empty
    std::span<const AsterismStar> stars;
    std::span<const AsterismLine> lines;
};

// Each returns the whole table, row 0 included.
std::span<const ConstellationRow> constellationNameTable();   // 90 rows
std::span<const ConstellationLine> constellationLineTable();  // 674 rows
std::span<const DeepSkyRecord> ngcTable();                    // 117 rows
std::span<const DeepSkyRecord> messierTable();                // 28 rows
std::span<const StarNameRow> starNameTable();                 // 33 rows
std::span<const ConstellationKanjiRow> constellationKanjiTable();
std::span<const StarOtherNamesRow> starOtherNamesTable();
std::span<const DeepSkyOtherNamesRow> deepSkyOtherNamesTable();
std::span<const AsterismRow> asterismTable();

}  // namespace lumivex::data
