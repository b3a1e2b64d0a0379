/*
 * Pins down which texts parseDecimal() turns into a double and which it refuses by returning an
 * empty optional. The accepted cases are compared exactly, including the sign of zero; the
 * rejected ones must give no value. Together they describe the grammar: an optional sign, digits
 * with an optional point, an optional exponent, and blanks only around the whole. The two ends of
 * the range differ: a number too small for a double becomes zero with its sign kept, one too large
 * is refused.
 */
#include "data/decimal_number.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace lumivex::data {
namespace {

// expected carries its sign even when it is zero, because the test compares the sign too.
struct AcceptedCase {
    const char* name;
    std::string text;
    double expected;
};

void PrintTo(const AcceptedCase& c, std::ostream* out)
{
    *out << c.name;
}

class DecimalAcceptedTest : public ::testing::TestWithParam<AcceptedCase> {};

TEST_P(DecimalAcceptedTest, ConvertsToTheNumberItStates)
{
    const std::optional<double> value = parseDecimal(GetParam().text);
    // Stops the test here, since the next lines dereference the optional.
    ASSERT_TRUE(value.has_value()) << '"' << GetParam().text << '"';
    // Exact on purpose: the result must be the same double the compiler makes of the literal, not
    // one close to it.
    EXPECT_EQ(*value, GetParam().expected);
    // -0.0 == 0.0 is true, so without this line "-0" read as plain zero would pass.
    EXPECT_EQ(std::signbit(*value), std::signbit(GetParam().expected));
}

// The sign of the exponent does not settle the range. In UnderflowWithPositiveExponent, 329 zeros
// after the point and then a 1 make 1e-330; e5 lifts that to 1e-325, still less than half the
// smallest subnormal of about 4.9e-324, so it rounds to zero. In ZeroWithHugeExponent the digits
// are zero, so e999 overflows nothing.
INSTANTIATE_TEST_SUITE_P(
    Decimals, DecimalAcceptedTest,
    ::testing::Values(
        AcceptedCase{"Fraction", "5.3", 5.3}, AcceptedCase{"Negative", "-0.5", -0.5},
        AcceptedCase{"WholeNumber", "007", 7.0}, AcceptedCase{"Zero", "0", 0.0},
        AcceptedCase{"NegativeZero", "-0", -0.0}, AcceptedCase{"PlusSignAndExponent", "+5.3e0", 5.3},
        AcceptedCase{"PlusSignAlone", "+12.25", 12.25}, AcceptedCase{"UpperCaseExponent", "1E-2", 0.01},
        AcceptedCase{"SignedExponent", "2.5e+1", 25.0},
        AcceptedCase{"NegativeExponentOnNegative", "-1.5e-1", -0.15},
        AcceptedCase{"NoDigitsBeforePoint", ".5", 0.5}, AcceptedCase{"NoDigitsAfterPoint", "5.", 5.0},
        AcceptedCase{"SignedNoDigitsBeforePoint", "-.25", -0.25},
        AcceptedCase{"BlanksAround", "  5.3  ", 5.3},
        AcceptedCase{"TabsAndLineEndsAround", "\t-1.46\r\n", -1.46},
        AcceptedCase{"BlanksAroundSignAndExponent", " +5.3e0 ", 5.3},
        AcceptedCase{"ManyDigits", "359.99999999999999999999", 360.0},
        AcceptedCase{"FifteenDigits", "-12345678.9012345", -12345678.9012345},
        AcceptedCase{"SixteenDigits", "1234567890123456", 1234567890123456.0},
        AcceptedCase{"SixteenDigitsWithPoint", "0.123456789012345", 0.123456789012345},
        AcceptedCase{"SmallestSubnormal", "4.9406564584124654e-324", 4.9406564584124654e-324},
        // Too small for a double, yet a finite number: it reads as zero.
        AcceptedCase{"UnderflowIsZero", "1e-999", 0.0},
        AcceptedCase{"NegativeUnderflowIsNegativeZero", "-1e-999", -0.0},
        AcceptedCase{"UnderflowWithPositiveExponent", "0." + std::string(329, '0') + "1e5", 0.0},
        AcceptedCase{"ZeroWithHugeExponent", "0e999", 0.0}),
    testing::CaseName());

struct RejectedCase {
    const char* name;
    std::string text;
};

void PrintTo(const RejectedCase& c, std::ostream* out)
{
    *out << c.name;
}

class DecimalRejectedTest : public ::testing::TestWithParam<RejectedCase> {};

TEST_P(DecimalRejectedTest, GivesNothing)
{
    const std::optional<double> value = parseDecimal(GetParam().text);
    EXPECT_FALSE(value.has_value()) << '"' << GetParam().text << "\" read as " << value.value_or(0.0);
}

// GCC 12 at -O3 sees "1" + std::string(...) (a literal put in front of a
// temporary string) overlap itself inside std::string and fails the Release
// build under -Werror: a false positive, GCC bug 105651.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
// Several of these would pass a plain std::strtod, which reads nan, inf, infinity and 0x10 and
// stops quietly before trailing text. OverflowWithNegativeExponent is a 1 with 400 zeros, or
// 1e400; e-5 brings it to 1e395, still above the largest double of about 1.8e308.
INSTANTIATE_TEST_SUITE_P(
    NotDecimals, DecimalRejectedTest,
    ::testing::Values(
        RejectedCase{"Empty", ""}, RejectedCase{"OnlyBlanks", "   "}, RejectedCase{"Word", "abc"},
        RejectedCase{"NotANumber", "nan"}, RejectedCase{"NotANumberUpperCase", "NaN"},
        RejectedCase{"Infinity", "inf"}, RejectedCase{"NegativeInfinity", "-inf"},
        RejectedCase{"InfinitySpelledOut", "infinity"}, RejectedCase{"Overflow", "1e999"},
        RejectedCase{"NegativeOverflow", "-1e999"},
        RejectedCase{"OverflowWithNegativeExponent", "1" + std::string(400, '0') + "e-5"},
        RejectedCase{"OverflowFromDigits", std::string(400, '9')}, RejectedCase{"DecimalComma", "5,3"},
        RejectedCase{"Hexadecimal", "0x10"}, RejectedCase{"TwoPoints", "5.3.1"},
        RejectedCase{"ExponentWithoutDigits", "1e"}, RejectedCase{"ExponentSignWithoutDigits", "1e+"},
        RejectedCase{"ExponentWithoutMantissa", "e5"}, RejectedCase{"FractionalExponent", "5e3.0"},
        RejectedCase{"SignAlone", "+"}, RejectedCase{"PointAlone", "."}, RejectedCase{"SignAndPoint", "-."},
        RejectedCase{"TwoSigns", "+-5"}, RejectedCase{"DoubleMinus", "--5"},
        RejectedCase{"BlankInside", "5 3"}, RejectedCase{"BlankAfterSign", "- 5"},
        RejectedCase{"TrailingText", "5.3abc"}, RejectedCase{"FullWidthDigit", "\xEF\xBC\x95"}),
    testing::CaseName());
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic pop
#endif

}  // namespace
}  // namespace lumivex::data
