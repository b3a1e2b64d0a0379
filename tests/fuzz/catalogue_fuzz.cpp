#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "data/csv_table.h"
#include "data/star_catalogue.h"

// The catalogue as the window loads it: every row is counted exactly once,
// as a star, an incomplete row or a malformed one, and stars are finite. A
// text without quotes is read straight into stars; the general reader must
// sort it the same way.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const lumivex::data::StarCatalogue catalogue = lumivex::data::StarCatalogue::fromText(text);
    const lumivex::data::CsvTable rows = lumivex::data::CsvTable::parse(text);
    const lumivex::data::StarCatalogue general(rows);

    std::size_t fieldBytes = 0;
    long previousLine = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const lumivex::data::CsvTable::Row row = rows[r];
        if (row.lineNumber() <= previousLine)
            std::abort();
        previousLine = row.lineNumber();
        for (std::size_t c = 0; c < row.size(); ++c)
            fieldBytes += row[c].size();
    }
    if (fieldBytes > size)
        std::abort();

    const std::size_t counted = catalogue.stars().size() +
                                static_cast<std::size_t>(catalogue.incompleteRows()) +
                                static_cast<std::size_t>(catalogue.malformedRows());
    if (catalogue.rowCount() != rows.size() || counted != (rows.size() == 0 ? 0 : rows.size() - 1))
        std::abort();
    if (catalogue.stars().size() != general.stars().size() ||
        catalogue.incompleteRows() != general.incompleteRows() ||
        catalogue.malformedRows() != general.malformedRows() ||
        catalogue.firstMalformedLine() != general.firstMalformedLine())
        std::abort();
    for (std::size_t i = 0; i < catalogue.stars().size(); ++i) {
        const auto& a = catalogue.stars()[i];
        const auto& b = general.stars()[i];
        if (a.magnitude != b.magnitude || a.raDeg != b.raDeg || a.decDeg != b.decDeg)
            std::abort();
    }
    if ((catalogue.malformedRows() > 0) != (catalogue.firstMalformedLine() > 1))
        std::abort();
    for (const lumivex::data::CatalogueStar& star : catalogue.stars()) {
        if (!std::isfinite(star.magnitude) || !std::isfinite(star.raDeg) || !std::isfinite(star.decDeg))
            std::abort();
    }
    return 0;
}
