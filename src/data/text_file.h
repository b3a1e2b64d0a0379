#pragma once

#include <optional>
#include <string>

namespace lumivex::data {

struct FileRead {
    std::optional<std::string> bytes;  // the whole file, when it could be read
    std::string error;                 // why not, in plain words
};

// Reads a regular file whole. A folder, a missing file or one we may not
// read gives no bytes and a reason.
FileRead readWholeFile(const std::string& path);

}  // namespace lumivex::data
