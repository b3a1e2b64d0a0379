#pragma once

#include <span>
#include <string>
#include <vector>

#include "data/sky_tables.h"

namespace lumivex::render {

// The atlas: page 1 the overview, then one page per constellation row in
// table order, then the index.
inline constexpr int kAtlasCoverPage = 1;
inline int atlasPageOfRow(int constellationRow)
{
    return kAtlasCoverPage + constellationRow;
}
inline int atlasPageCount(std::span<const data::ConstellationRow> constellations)
{
    const int constellationPages = static_cast<int>(constellations.size()) - 1;  // row 0 is empty
    const int indexPages = 1;
    return kAtlasCoverPage + constellationPages + indexPages;
}

struct AtlasIndexEntry {
    int constellationRow = 0;
    std::string japaneseTitle;  // 「オリオン座」
    std::string latinName;      // "Orion"
    int page = 0;
};

// Every constellation row in Japanese order of its name (kana order, as the
// Japanese collation sorts it); rows of the same name keep table order.
std::vector<AtlasIndexEntry> atlasIndex(std::span<const data::ConstellationRow> constellations);

}  // namespace lumivex::render
