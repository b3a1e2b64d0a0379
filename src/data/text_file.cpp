/*
 * Reads an opened regular file into memory in pieces of at most 64 KiB, counting the bytes itself
 * because the size seen at opening may no longer hold.
 */
#include "data/text_file.h"

#include <algorithm>

namespace lumivex::data {

FileRead readRegularFile(const std::string& path, std::size_t maxBytes, OverLimit overLimit, Links links)
{
    RegularFile::Open opened = RegularFile::open(path, maxBytes, overLimit, links);
    if (!opened.file)
        return {std::nullopt, opened.error};
    const RegularFile& file = *opened.file;

    std::string bytes;
    // The size only reserves memory; the loop reads until a read returns zero bytes.
    bytes.reserve(std::min<std::size_t>(static_cast<std::size_t>(file.openedInfo().st_size), maxBytes));
    char buffer[1 << 16];
    for (;;) {
        // One byte past the limit tells a file that grew since fstat.
        const std::size_t wanted = std::min<std::size_t>(sizeof buffer, maxBytes - bytes.size() + 1);
        const RegularFile::Read got = file.read(buffer, wanted);
        if (got.error)
            return {std::nullopt, *got.error};
        if (got.bytes == 0)
            break;
        bytes.append(buffer, got.bytes);
        if (bytes.size() > maxBytes) {
            if (overLimit == OverLimit::Refuse)
                return {std::nullopt, tooLargeReason(maxBytes)};
            // With a limit of 10, an eleventh byte proves the excess and is dropped here.
            bytes.resize(maxBytes);
            break;
        }
    }
    return {std::move(bytes), {}};
}

FileRead readWholeFile(const std::string& path)
{
    // One below the maximum, because the loop adds 1 to the limit, which would otherwise wrap to
    // 0.
    return readRegularFile(path, std::numeric_limits<std::size_t>::max() - 1);
}

}  // namespace lumivex::data
