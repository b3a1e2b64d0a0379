#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>

namespace lumivex::data {

struct FileRead {
    std::optional<std::string> bytes;  // the whole file, when it could be read
    std::string error;                 // why not, in plain words
};

// What a file larger than the limit gives.
enum class OverLimit {
    Refuse,       // no bytes, a reason naming the limit
    KeepTheStart  // its first maxBytes bytes
};

// Reads a regular file (or a symlink to one) of at most `maxBytes` bytes.
// A named pipe, a device, a socket or a folder is refused before it is
// opened, so that neither open nor read can block or run on without end; the
// file is opened non-blocking and checked again once open, in case it was
// swapped in between. Reasons are Japanese.
FileRead readRegularFile(const std::string& path, std::size_t maxBytes,
                         OverLimit overLimit = OverLimit::Refuse);

// The same without a size limit of its own.
FileRead readWholeFile(const std::string& path);

}  // namespace lumivex::data
