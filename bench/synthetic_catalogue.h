#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lumivex::bench {

// A catalogue of the bundled file's shape with `rows` stars: the bundled
// stars' magnitudes in turn, placed at random over the whole sky (fixed seed),
// so that a chart window holds about rows / 98,700 times as many stars.
std::string syntheticCatalogueText(std::string_view bundledText, std::size_t rows);

}  // namespace lumivex::bench
