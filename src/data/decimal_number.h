#pragma once

#include <optional>
#include <string_view>

namespace lumivex::data {

// Decimal floating-point text: blanks, an optional sign, digits with an
// optional fraction, an optional exponent, blanks. Anything else, and values
// that are not finite, give nothing.
std::optional<double> parseDecimal(std::string_view text);

}  // namespace lumivex::data
