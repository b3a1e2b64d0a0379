#pragma once

#include <cstddef>
#include <memory>
#include <span>

#include "data/star_catalogue.h"

namespace lumivex::data {

// Builds the star catalogue from a text without quotes that arrives block by
// block, straight into the star array: each block goes into one buffer after
// the record the block before left unfinished, so the whole text is never
// held. A text with quotes needs the general reader, which sees it whole.
class StarCatalogueBlocks {
public:
    // `textBytes`: how long the whole text is expected to be, to size the star array.
    StarCatalogueBlocks(std::size_t blockBytes, std::size_t textBytes);

    // Where the next block goes: blockBytes bytes.
    std::span<char> space();
    // Takes the first `bytes` bytes of space(). False once a block holds a quote.
    bool take(std::size_t bytes);
    // The catalogue, the last record ending with the text.
    StarCatalogue finish() &&;

private:
    std::size_t blockBytes_;
    std::size_t textBytes_;
    bool firstBlock_ = true;
    // The unfinished record, then room for a block.
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_ = 0;
    std::size_t unfinished_ = 0;
    StarCatalogue catalogue_;
};

}  // namespace lumivex::data
