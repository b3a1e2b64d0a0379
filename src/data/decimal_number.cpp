#include "data/decimal_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace lumivex {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<double> parseDecimal(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    if (text.empty())
        return std::nullopt;

    // from_chars takes no leading '+' and would accept "inf"/"nan"; check the
    // shape here and let it do the conversion only.
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    const std::size_t numberStart = text[0] == '+' ? 1 : 0;
    const bool negative = text[0] == '-';
    // The power of ten of the first non-zero digit, to tell a value too small
    // for a double from one too large.
    long long leadingPower = 0;
    bool seenNonZero = false;
    auto noteDigit = [&](char c) {
        seenNonZero = seenNonZero || c != '0';
        if (!seenNonZero)
            --leadingPower;
    };
    std::size_t digits = 0;
    long long integerDigits = 0;
    while (i < text.size() && isDigit(text[i])) { noteDigit(text[i]); ++i; ++digits; ++integerDigits; }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) { noteDigit(text[i]); ++i; ++digits; }
    }
    if (digits == 0)
        return std::nullopt;
    leadingPower += integerDigits - 1;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            negativeExponent = text[i++] == '-';
        std::size_t exponentDigits = 0;
        long long exponent = 0;
        constexpr long long kExponentCap = 1'000'000'000;  // far past any double, still no overflow
        while (i < text.size() && isDigit(text[i])) {
            exponent = std::min(exponent * 10 + (text[i] - '0'), kExponentCap);
            ++i;
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return std::nullopt;
        leadingPower += negativeExponent ? -exponent : exponent;
    }
    if (i != text.size())
        return std::nullopt;

    double value = 0.0;
    const char* first = text.data() + numberStart;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (error == std::errc::result_out_of_range && end == last && leadingPower < 0)
        return negative ? -0.0 : 0.0;  // below the smallest double: it rounds to zero
    if (error != std::errc() || end != last || !std::isfinite(value))
        return std::nullopt;
    return value;
}

}  // namespace lumivex
