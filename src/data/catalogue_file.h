#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "data/star_catalogue.h"

namespace lumivex::data {

// The largest star catalogue file the program reads: CsvTable keeps its field
// offsets in 32 bits and takes texts shorter than 2^32 - 1 bytes. A larger
// file is refused before a byte of it is read.
inline constexpr std::size_t kMaxCatalogueFileBytes = 4'294'967'294;

// Large enough that a read costs little next to parsing it, small enough to
// stay in the cache while it is parsed.
inline constexpr std::size_t kCatalogueBlockBytes = std::size_t{256} * 1024;

struct CatalogueReadOptions {
    std::size_t blockBytes = kCatalogueBlockBytes;
    // Called after each block is parsed, before the next is read (blocks
    // counted from 1): lets a test change the file while it is read.
    std::function<void(std::size_t blocksRead)> afterBlock;
};

struct CatalogueFileLoad {
    std::optional<StarCatalogue> catalogue;
    std::string error;  // why not, in plain words
};

// Reads the catalogue file (a regular file within the limit above) block by
// block straight into the star array; a file with quotes is read whole and
// goes through the general reader. A file that changes while it is read
// (truncated, grown, rewritten) is read again from the start, so that no
// catalogue ever holds a row cut short; after a few tries it is refused.
CatalogueFileLoad loadCatalogueFile(const std::string& path, const CatalogueReadOptions& options = {});

}  // namespace lumivex::data
