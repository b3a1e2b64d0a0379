#pragma once

#include <cstddef>
#include <string>

#include "data/text_file.h"

namespace lumivex::data {

// The largest star catalogue file the program reads: CsvTable keeps its field
// offsets in 32 bits and takes texts shorter than 2^32 - 1 bytes. A larger
// file is refused before a byte of it is read.
inline constexpr std::size_t kMaxCatalogueFileBytes = 4'294'967'294;

// Reads the catalogue file (a regular file within the limit above).
FileRead readCatalogueFile(const std::string& path);

}  // namespace lumivex::data
