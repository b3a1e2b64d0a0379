#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lumivex::bench {

// A catalogue of the bundled file's shape with `rows` stars: the bundled
// stars' magnitudes in turn, placed at random over the whole sky (fixed seed),
// so that a chart window holds about rows / 98,700 times as many stars.
std::string syntheticCatalogueText(std::string_view bundledText, std::size_t rows);

// The bundled file followed by stars too faint for any chart (magnitude 10
// to 15) at random over the sky, until it has `rows` rows after the header:
// a large catalogue whose charts show the same stars as the bundled one.
std::string faintPaddedCatalogueText(std::string_view bundledText, std::size_t rows);

}  // namespace lumivex::bench
