#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "data/catalogue_star.h"
#include "data/csv_table.h"
#include "data/star_declination_index.h"

namespace lumivex::data {

// The star catalogue: the drawable rows converted once at load, in file
// order, and how many rows there were (row 0 is the header). The field text
// is not kept: nothing reads it after loading.
class StarCatalogue {
public:
    StarCatalogue() = default;
    // A file without quotes is read straight into the star array; one with
    // quotes goes through the general comma-separated reader.
    static StarCatalogue fromText(std::string_view text);
    explicit StarCatalogue(const CsvTable& table);

    // Records in the file, the header included.
    std::size_t rowCount() const { return rowCount_; }
    std::span<const CatalogueStar> stars() const { return stars_; }
    // The stars the detail chart can draw, by declination.
    const StarDeclinationIndex& detailIndex() const { return detailIndex_; }

    // Rows of seven or more fields with field 4, 5 or 6 empty: skipped silently.
    int incompleteRows() const { return incompleteRows_; }
    // Rows that cannot be drawn: fewer than seven fields (a blank line has
    // none), or a field 4-6 that is not a finite number.
    int malformedRows() const { return malformedRows_; }
    // 1-based line number in the file of the first malformed row, 0 if none.
    long firstMalformedLine() const { return firstMalformedLine_; }

private:
    friend class StarCatalogueBlocks;
    enum class TextEnds { Here, Later };

    static StarCatalogue fromUnquotedText(std::string_view text);
    // Records a text of `textBytes` bytes that begins with `start` is likely to hold.
    static std::size_t estimatedRecords(std::string_view start, std::size_t textBytes);
    // Adds the records of a stretch of text without quotes, counting rows on
    // from those before. Returns where the first record not yet finished
    // begins (`end` when the text ends here).
    const char* addUnquotedRecords(const char* pos, const char* end, TextEnds textEnds);
    // Sorts one record by its fields 4-6 (empty views when it has fewer than seven fields).
    void addRecord(std::size_t fieldCount, std::string_view magnitudeText, std::string_view raText,
                   std::string_view decText, long lineNumber);
    void noteMalformed(long lineNumber);
    void finishLoading();

    std::vector<CatalogueStar, LargeTableAllocator<CatalogueStar>> stars_;
    StarDeclinationIndex detailIndex_;
    std::size_t rowCount_ = 0;
    int incompleteRows_ = 0;
    int malformedRows_ = 0;
    long firstMalformedLine_ = 0;
};

}  // namespace lumivex::data
