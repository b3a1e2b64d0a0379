#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>

#include "data/regular_file.h"

namespace lumivex::data {

struct FileRead {
    std::optional<std::string> bytes;  // the whole file, when it could be read
    std::string error;                 // why not, in plain words
};

// Reads a regular file (or a symlink to one, unless refused) of at most
// `maxBytes` bytes, opened as RegularFile::open does. Reasons are Japanese.
FileRead readRegularFile(const std::string& path, std::size_t maxBytes,
                         OverLimit overLimit = OverLimit::Refuse, Links links = Links::Follow);

// The same without a size limit of its own.
FileRead readWholeFile(const std::string& path);

}  // namespace lumivex::data
