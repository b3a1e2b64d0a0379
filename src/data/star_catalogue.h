#pragma once

#include <span>
#include <string>
#include <vector>

#include "data/csv_table.h"

namespace lumivex::data {

// A catalogue row the charts can draw: fields 4, 5 and 6 as numbers.
struct CatalogueStar {
    double magnitude = 0.0;
    double raDeg = 0.0;
    double decDeg = 0.0;
};

// The star catalogue: every record as text (row 0 is the header), plus the
// drawable rows converted once at load, in file order.
class StarCatalogue {
public:
    StarCatalogue() = default;
    explicit StarCatalogue(CsvTable table);

    const CsvTable& rows() const { return table_; }
    std::span<const CatalogueStar> stars() const { return stars_; }

    // Rows of seven or more fields with field 4, 5 or 6 empty: skipped silently.
    int incompleteRows() const { return incompleteRows_; }
    // Rows that cannot be drawn: fewer than seven fields (a blank line has
    // none), or a field 4-6 that is not a finite number.
    int malformedRows() const { return malformedRows_; }
    // 1-based line number in the file of the first malformed row, 0 if none.
    long firstMalformedLine() const { return firstMalformedLine_; }

private:
    void noteMalformed(const CsvTable::Row& row);

    CsvTable table_;
    std::vector<CatalogueStar, LargeTableAllocator<CatalogueStar>> stars_;
    int incompleteRows_ = 0;
    int malformedRows_ = 0;
    long firstMalformedLine_ = 0;
};

}  // namespace lumivex::data
