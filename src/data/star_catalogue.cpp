#include "data/star_catalogue.h"

#include "data/decimal_number.h"

namespace lumivex::data {
namespace {

constexpr std::size_t kMagnitudeColumn = 4;
constexpr std::size_t kRaColumn = 5;
constexpr std::size_t kDecColumn = 6;

}  // namespace

StarCatalogue::StarCatalogue(CsvTable table) : table_(std::move(table))
{
    stars_.reserve(table_.size());
    for (std::size_t r = 1; r < table_.size(); ++r) {
        const CsvTable::Row row = table_[r];
        if (row.size() <= kDecColumn) {  // too short to hold the three values
            noteMalformed(row);
            continue;
        }
        const std::string_view magnitudeText = row[kMagnitudeColumn];
        const std::string_view raText = row[kRaColumn];
        const std::string_view decText = row[kDecColumn];
        if (magnitudeText.empty() || raText.empty() || decText.empty()) {
            ++incompleteRows_;  // a star without one of its values: not drawn, not a fault
            continue;
        }
        const auto magnitude = parseDecimal(magnitudeText);
        const auto ra = parseDecimal(raText);
        const auto dec = parseDecimal(decText);
        if (!magnitude || !ra || !dec) {
            noteMalformed(row);
            continue;
        }
        stars_.push_back(CatalogueStar{*magnitude, *ra, *dec});
    }
}

void StarCatalogue::noteMalformed(const CsvTable::Row& row)
{
    if (malformedRows_++ == 0)
        firstMalformedLine_ = row.lineNumber();
}

}  // namespace lumivex::data
