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

struct StarNameRow {
    std::string_view name;  // drawn exactly as stored, trailing spaces included
    double raDeg = 0.0;
    double decDeg = 0.0;
};

// Each returns the whole table, row 0 included.
std::span<const ConstellationRow> constellationNameTable();   // 90 rows
std::span<const ConstellationLine> constellationLineTable();  // 674 rows
std::span<const DeepSkyRecord> ngcTable();                    // 117 rows
std::span<const DeepSkyRecord> messierTable();                // 28 rows
std::span<const StarNameRow> starNameTable();                 // 33 rows

}  // namespace lumivex::data
