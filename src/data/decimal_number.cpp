#include "data/decimal_number.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace lumivex::data {
namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Every power of ten up to 1e22 is a double exactly.
constexpr std::array<double, 23> kExactPowersOfTen{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// Fifteen decimal digits always make an integer below 2^53.
constexpr std::size_t kDigitsAlwaysExact = 15;

// The catalogue's own form, -12.345 and the like: an optional minus sign and
// at most fifteen digits with an optional point, nothing else. The digits as
// one integer and the power of ten that scales it are both exact doubles, so
// one division rounds to the same double as the full conversion.
std::optional<double> parsePlainDecimal(std::string_view text)
{
    const char* pos = text.data();
    const char* const end = pos + text.size();
    const bool negative = pos < end && *pos == '-';
    pos += negative ? 1 : 0;
    const auto length = static_cast<std::size_t>(end - pos);
    if (length == 0 || length > kDigitsAlwaysExact + 1)
        return std::nullopt;
    // One loop over a length known in advance: its end is the only branch a
    // catalogue's varying lengths make hard to foresee.
    std::uint64_t mantissa = 0;
    const char* point = nullptr;
    for (const char* c = pos; c < end; ++c) {
        const unsigned digit = static_cast<unsigned>(static_cast<unsigned char>(*c)) - '0';
        if (digit < 10) {
            mantissa = mantissa * 10 + digit;
            continue;
        }
        if (*c != '.' || point)
            return std::nullopt;
        point = c;
    }
    const std::size_t fractionDigits = point ? static_cast<std::size_t>(end - point - 1) : 0;
    const std::size_t digits = length - (point ? 1 : 0);
    if (digits == 0 || digits > kDigitsAlwaysExact)
        return std::nullopt;
    const double value = static_cast<double>(mantissa) / kExactPowersOfTen[fractionDigits];
    return negative ? -value : value;
}

}  // namespace

std::optional<double> parseDecimal(std::string_view text)
{
    // A fresh optional from the value, not a copy of the one returned: the
    // copy goes through memory and stalls the loads of a catalogue's millions.
    if (const std::optional<double> plain = parsePlainDecimal(text))
        return *plain;

    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    if (text.empty())
        return std::nullopt;

    // from_chars takes no leading '+' and would accept "inf"/"nan"; check the
    // shape here and let it do the conversion only.
    const bool negative = text.front() == '-';
    const std::size_t numberStart = text.front() == '+' ? 1 : 0;
    std::size_t i = negative || numberStart == 1 ? 1 : 0;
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
    while (i < text.size() && isDigit(text[i])) {
        noteDigit(text[i]);
        ++i;
        ++digits;
        ++integerDigits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            noteDigit(text[i]);
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return std::nullopt;
    leadingPower += integerDigits - 1;
    long long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            negativeExponent = text[i++] == '-';
        std::size_t exponentDigits = 0;
        constexpr long long kExponentCap = 1'000'000'000;  // far past any double, still no overflow
        while (i < text.size() && isDigit(text[i])) {
            exponent = std::min(exponent * 10 + (text[i] - '0'), kExponentCap);
            ++i;
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return std::nullopt;
        if (negativeExponent)
            exponent = -exponent;
        leadingPower += exponent;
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

}  // namespace lumivex::data
