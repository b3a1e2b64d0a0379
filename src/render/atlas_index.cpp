/*
 * Builds the atlas's index entries from the constellation table and sorts them by Japanese title.
 * Each entry gets its page from its table row before the sort, so the page stays right wherever
 * the entry ends up.
 */
#include "render/atlas_index.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

#include "charts/chart_choice.h"

namespace lumivex::render {

std::vector<AtlasIndexEntry> atlasIndex(std::span<const data::ConstellationRow> constellations)
{
    std::vector<AtlasIndexEntry> entries;
    std::vector<QString> sortKeys;
    for (std::size_t row = 1; row < constellations.size(); ++row) {
        const data::ConstellationRow& c = constellations[row];
        entries.push_back(AtlasIndexEntry{static_cast<int>(row), charts::constellationJapaneseTitle(c),
                                          std::string(c.latinName), atlasPageOfRow(static_cast<int>(row))});
    }
    QCollator collator{QLocale(QLocale::Japanese, QLocale::Japan)};
    // The collator is fixed to Japanese, so the order does not depend on the user's locale.
    std::stable_sort(entries.begin(), entries.end(), [&](const AtlasIndexEntry& a, const AtlasIndexEntry& b) {
        return collator.compare(QString::fromStdString(a.japaneseTitle),
                                QString::fromStdString(b.japaneseTitle)) < 0;
    });
    return entries;
}

}  // namespace lumivex::render
