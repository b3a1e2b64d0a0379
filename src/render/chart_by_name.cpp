/*
 * Turns a typed chart name into a chart choice or a Japanese refusal. The overview's names are
 * tried first, then the name index, whose first match must be exact and a constellation.
 */
#include "render/chart_by_name.h"

#include <QString>

#include "data/name_folding.h"

namespace lumivex::render {
namespace {

bool namesOverview(const QString& typed)
{
    // Both sides are folded alike, so spellings that foldName treats as equal match.
    const QString folded = data::foldName(typed);
    return folded == data::foldName(u"overview") || folded == data::foldName(u"北天");
}

}  // namespace

ChartLookup chartForName(std::string_view name, const data::NameIndex& names)
{
    const QString typed = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    if (namesOverview(typed))
        return {charts::ChartChoice::overview(), {}};
    const std::vector<data::NameMatch> matches = names.find(typed);
    // Only the first match is looked at, so this relies on find putting an exact match ahead of
    // weaker ones.
    if (matches.empty() || matches.front().rank != data::MatchRank::Exact)
        return {std::nullopt, "その名前の星図はありません: " + std::string(name)};
    const data::NameEntry found = matches.front().entry;
    if (found.kind != data::NameKind::Constellation)
        return {std::nullopt,
                "星座の名前ではありません（--chart で書き出せるのは星座の星図と overview です）: " +
                    names.displayText(found).toStdString()};
    return {charts::ChartChoice{found.row}, {}};
}

ChartLookup chartForName(std::string_view name)
{
    // Built on the first call and kept for later ones.
    static const data::NameIndex everyName = data::NameIndex::everyName();
    return chartForName(name, everyName);
}

}  // namespace lumivex::render
