#include "charts/chart_choice.h"

#include <algorithm>
#include <cctype>

namespace lumivex::charts {
namespace {

constexpr std::string_view kConstellationSuffix = "座";
constexpr std::string_view kOpeningBracket = "（";

bool equalIgnoringLatinCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// 「へび（頭）」 is also 「へび」.
std::string_view withoutBracketedPart(std::string_view japaneseName)
{
    return japaneseName.substr(0, japaneseName.find(kOpeningBracket));
}

}  // namespace

std::optional<ChartChoice> chartNamed(std::string_view name,
                                      std::span<const data::ConstellationRow> constellations)
{
    if (equalIgnoringLatinCase(name, "overview") || name == "北天")
        return ChartChoice::overview();
    std::string_view withoutSuffix = name;
    if (withoutSuffix.ends_with(kConstellationSuffix))
        withoutSuffix.remove_suffix(kConstellationSuffix.size());
    for (std::size_t row = 1; row < constellations.size(); ++row) {
        const data::ConstellationRow& c = constellations[row];
        if (equalIgnoringLatinCase(name, c.abbreviation) || equalIgnoringLatinCase(name, c.latinName) ||
            name == c.japaneseName ||
            (!withoutSuffix.empty() &&
             (withoutSuffix == c.japaneseName || withoutSuffix == withoutBracketedPart(c.japaneseName))))
            return ChartChoice{static_cast<int>(row)};
    }
    return std::nullopt;
}

std::string constellationJapaneseTitle(const data::ConstellationRow& row)
{
    const std::string_view name = row.japaneseName;
    const std::size_t bracket = name.find(kOpeningBracket);
    if (bracket == std::string_view::npos)
        return std::string(name) + std::string(kConstellationSuffix);
    return std::string(name.substr(0, bracket)) + std::string(kConstellationSuffix) +
           std::string(name.substr(bracket));
}

std::string chartTitle(ChartChoice choice, std::span<const data::ConstellationRow> constellations)
{
    if (choice.isOverview())
        return "北天";
    const data::ConstellationRow& row = constellations[static_cast<std::size_t>(choice.constellationRow)];
    return constellationJapaneseTitle(row) + " " + std::string(row.latinName);
}

}  // namespace lumivex::charts
