#include "data/star_catalogue_blocks.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace lumivex::data {

StarCatalogueBlocks::StarCatalogueBlocks(std::size_t blockBytes, std::size_t textBytes)
    : blockBytes_(std::max<std::size_t>(blockBytes, 1)), textBytes_(textBytes)
{
}

std::span<char> StarCatalogueBlocks::space()
{
    // Only a record longer than a block makes the buffer grow.
    if (unfinished_ + blockBytes_ > capacity_) {
        const std::size_t capacity = std::max(unfinished_ + blockBytes_, capacity_ + capacity_ / 2);
        auto grown = std::make_unique_for_overwrite<char[]>(capacity);
        if (unfinished_ > 0)  // the first buffer has nothing to keep, and no address
            std::memcpy(grown.get(), buffer_.get(), unfinished_);
        buffer_ = std::move(grown);
        capacity_ = capacity;
    }
    return {buffer_.get() + unfinished_, blockBytes_};
}

bool StarCatalogueBlocks::take(std::size_t bytes)
{
    char* const block = buffer_.get() + unfinished_;
    if (std::memchr(block, '"', bytes) != nullptr)
        return false;
    if (firstBlock_) {
        catalogue_.stars_.reserve(StarCatalogue::estimatedRecords({block, bytes}, textBytes_));
        firstBlock_ = false;
    }
    const char* const end = block + bytes;
    // A record longer than a block is looked at again only once a line end
    // has come, so that a file of one endless line still takes linear time.
    if (unfinished_ >= blockBytes_ && std::memchr(block, '\n', bytes) == nullptr &&
        std::memchr(block, '\r', bytes) == nullptr) {
        unfinished_ += bytes;
        return true;
    }
    const char* const rest =
        catalogue_.addUnquotedRecords(buffer_.get(), end, StarCatalogue::TextEnds::Later);
    unfinished_ = static_cast<std::size_t>(end - rest);
    std::memmove(buffer_.get(), rest, unfinished_);
    return true;
}

StarCatalogue StarCatalogueBlocks::finish() &&
{
    if (unfinished_ > 0)
        catalogue_.addUnquotedRecords(buffer_.get(), buffer_.get() + unfinished_,
                                      StarCatalogue::TextEnds::Here);
    catalogue_.finishLoading();
    return std::move(catalogue_);
}

}  // namespace lumivex::data
