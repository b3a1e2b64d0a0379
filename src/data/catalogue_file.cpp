#include "data/catalogue_file.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <variant>

#include "data/regular_file.h"
#include "data/star_catalogue_blocks.h"

namespace lumivex::data {
namespace {

// A file rewritten while read is read again; one that never keeps still is refused.
constexpr int kReadAttempts = 3;

struct ChangedWhileRead {};
struct HoldsQuotes {};
using Attempt = std::variant<StarCatalogue, std::string, ChangedWhileRead, HoldsQuotes>;

bool sameTime(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Whether the file is still what it was when opened, every byte of it read:
// a truncation, an append or a rewrite in place changes its size or times.
bool keptStill(const RegularFile& file, std::size_t bytesRead)
{
    const struct stat& opened = file.openedInfo();
    const std::optional<struct stat> now = file.infoNow();
    return now && static_cast<std::uintmax_t>(opened.st_size) == bytesRead &&
           now->st_size == opened.st_size && sameTime(now->st_mtim, opened.st_mtim) &&
           sameTime(now->st_ctim, opened.st_ctim);
}

// Reads blocks into `space` until the end of the file, handing each to `take`
// (false stops the reading); returns an error, or nothing.
template <typename Space, typename Take>
std::optional<Attempt> readBlocks(const RegularFile& file, const CatalogueReadOptions& options,
                                  std::size_t& bytesRead, Space&& space, Take&& take)
{
    for (std::size_t block = 1;; ++block) {
        const std::span<char> into = space();
        // One byte past the limit tells a file that grew since fstat.
        const std::size_t wanted = std::min<std::size_t>(into.size(), kMaxCatalogueFileBytes - bytesRead + 1);
        const RegularFile::Read got = file.read(into.data(), wanted);
        if (got.error)
            return Attempt{*got.error};
        if (got.bytes == 0)
            return std::nullopt;
        bytesRead += got.bytes;
        if (bytesRead > kMaxCatalogueFileBytes)
            return Attempt{tooLargeReason(kMaxCatalogueFileBytes)};
        // Grown since it was opened: read again, rather than chase a writer that never stops.
        if (bytesRead > static_cast<std::uintmax_t>(file.openedInfo().st_size))
            return Attempt{ChangedWhileRead{}};
        if (!take(got.bytes))
            return Attempt{HoldsQuotes{}};
        if (options.afterBlock)
            options.afterBlock(block);
    }
}

Attempt readUnquoted(const RegularFile& file, const CatalogueReadOptions& options)
{
    StarCatalogueBlocks blocks(options.blockBytes, static_cast<std::size_t>(file.openedInfo().st_size));
    std::size_t bytesRead = 0;
    if (std::optional<Attempt> stopped = readBlocks(
            file, options, bytesRead, [&] { return blocks.space(); },
            [&](std::size_t bytes) { return blocks.take(bytes); }))
        return std::move(*stopped);
    if (!keptStill(file, bytesRead))
        return ChangedWhileRead{};
    return std::move(blocks).finish();
}

// A file with quotes: a quoted field may hold line ends, so the general
// reader takes the whole text at once.
Attempt readWhole(const RegularFile& file, const CatalogueReadOptions& options)
{
    std::string text;
    text.reserve(static_cast<std::size_t>(file.openedInfo().st_size));
    const std::size_t blockBytes = std::max<std::size_t>(options.blockBytes, 1);
    std::size_t bytesRead = 0;
    if (std::optional<Attempt> stopped = readBlocks(
            file, options, bytesRead,
            [&] {
                text.resize(bytesRead + blockBytes);
                return std::span<char>(text.data() + bytesRead, blockBytes);
            },
            [&](std::size_t) {
                text.resize(bytesRead);
                return true;
            }))
        return std::move(*stopped);
    text.resize(bytesRead);
    if (!keptStill(file, bytesRead))
        return ChangedWhileRead{};
    return StarCatalogue::fromText(text);
}

Attempt readOnce(const std::string& path, const CatalogueReadOptions& options)
{
    RegularFile::Open opened = RegularFile::open(path, kMaxCatalogueFileBytes, OverLimit::Refuse);
    if (!opened.file)
        return opened.error;
    Attempt attempt = readUnquoted(*opened.file, options);
    if (!std::holds_alternative<HoldsQuotes>(attempt))
        return attempt;
    // Again from the start, as the same file may have been replaced meanwhile.
    const RegularFile::Open again = RegularFile::open(path, kMaxCatalogueFileBytes, OverLimit::Refuse);
    if (!again.file)
        return again.error;
    return readWhole(*again.file, options);
}

}  // namespace

CatalogueFileLoad loadCatalogueFile(const std::string& path, const CatalogueReadOptions& options)
{
    for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
        Attempt result = readOnce(path, options);
        if (auto* catalogue = std::get_if<StarCatalogue>(&result))
            return {std::move(*catalogue), {}};
        if (auto* error = std::get_if<std::string>(&result))
            return {std::nullopt, std::move(*error)};
    }
    return {std::nullopt, "読み込む間に何度も書き換えられました"};
}

}  // namespace lumivex::data
