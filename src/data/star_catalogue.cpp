#include "data/star_catalogue.h"

#include "data/decimal_number.h"

namespace lumivex {
namespace {

constexpr std::size_t kMagnitudeColumn = 4;
constexpr std::size_t kRaColumn = 5;
constexpr std::size_t kDecColumn = 6;

bool hasText(const CsvTable::Row& row, std::size_t column)
{
    return column < row.size() && !row[column].empty();
}

}  // namespace

StarCatalogue::StarCatalogue(CsvTable table) : table_(std::move(table))
{
    stars_.reserve(table_.size());
    for (std::size_t r = 1; r < table_.size(); ++r) {
        const CsvTable::Row row = table_[r];
        if (row.size() >= 7 &&
            (!hasText(row, kMagnitudeColumn) || !hasText(row, kRaColumn) || !hasText(row, kDecColumn))) {
            ++incompleteRows_;  // a star without one of its values: not drawn, not a fault
            continue;
        }
        const auto magnitude = row.size() >= 7 ? parseDecimal(row[kMagnitudeColumn]) : std::nullopt;
        const auto ra = row.size() >= 7 ? parseDecimal(row[kRaColumn]) : std::nullopt;
        const auto dec = row.size() >= 7 ? parseDecimal(row[kDecColumn]) : std::nullopt;
        if (!magnitude || !ra || !dec) {
            if (malformedRows_++ == 0)
                firstMalformedLine_ = row.lineNumber();
            continue;
        }
        stars_.push_back(CatalogueStar{*magnitude, *ra, *dec});
    }
}

}  // namespace lumivex
