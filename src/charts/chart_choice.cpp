/*
 * Builds chart titles: a fixed one for the overview, otherwise the constellation's Japanese title
 * followed by its Latin name.
 */
#include "charts/chart_choice.h"

namespace lumivex::charts {
namespace {

constexpr std::string_view kConstellationSuffix = "座";
constexpr std::string_view kOpeningBracket = "（";

}  // namespace

std::string constellationJapaneseTitle(const data::ConstellationRow& row)
{
    const std::string_view name = row.japaneseName;
    const std::size_t bracket = name.find(kOpeningBracket);
    if (bracket == std::string_view::npos)
        return std::string(name) + std::string(kConstellationSuffix);
    // The offset counts bytes, but a UTF-8 match starts on a character boundary, so neither half
    // cuts a character.
    return std::string(name.substr(0, bracket)) + std::string(kConstellationSuffix) +
           std::string(name.substr(bracket));
}

std::string chartTitle(ChartChoice choice, std::span<const data::ConstellationRow> constellations)
{
    if (choice.isOverview())
        return "北天";
    // The row must lie within the given table; row 0 has already returned above.
    const data::ConstellationRow& row = constellations[static_cast<std::size_t>(choice.constellationRow)];
    return constellationJapaneseTitle(row) + " " + std::string(row.latinName);
}

}  // namespace lumivex::charts
