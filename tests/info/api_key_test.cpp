#include "info/api_key.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string_view>

#include "support/case_name.h"
#include "support/qt_printers.h"

namespace lumivex::info {
namespace {

using namespace std::string_view_literals;

// Qt 6.4 has no QString constructor for char16_t text; the size keeps NULs inside.
QString u16(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

struct KeyCase {
    const char* name;
    QString key;
    bool sendable;
};

void PrintTo(const KeyCase& c, std::ostream* out)
{
    *out << c.name;
}

class ApiKeyCheckTest : public ::testing::TestWithParam<KeyCase> {};

// A line break in the key would end the header it is sent in and start one
// of the attacker's (RFC 9110 5.5: field values hold no CR, LF or NUL).
TEST_P(ApiKeyCheckTest, RefusesWhatWouldBreakTheHeader)
{
    const std::optional<QString> problem = apiKeyProblem(trimmedApiKey(GetParam().key));
    EXPECT_EQ(!problem.has_value(), GetParam().sendable);
    if (problem) {
        EXPECT_TRUE(problem->startsWith(u"APIキー")) << problem->toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ApiKeyCheckTest,
    ::testing::Values(KeyCase{"plain", QStringLiteral("sk-proj-AbC123_xyz"), true},
                      KeyCase{"outer_white_space_trimmed", QStringLiteral(" \tsk-abc123 \r\n"), true},
                      KeyCase{"crlf_header_injection", QStringLiteral("sk-abc\r\nX-Injected: yes"), false},
                      KeyCase{"space_inside", QStringLiteral("sk-abc def"), false},
                      KeyCase{"nul_inside", u16(u"sk-abc\0def"sv), false},
                      KeyCase{"escape_inside", QStringLiteral("sk-abc\x1b[2Jdef"), false},
                      KeyCase{"zero_width_space_inside", u16(u"sk-abc\u200bdef"sv), false},
                      KeyCase{"ideographic_space_inside", u16(u"sk-abc\u3000def"sv), false}),
    testing::CaseName());

struct MaskCase {
    const char* name;
    QString key;
    QString text;
    QString expected;
};

void PrintTo(const MaskCase& c, std::ostream* out)
{
    *out << c.name;
}

class KeyMaskTest : public ::testing::TestWithParam<MaskCase> {};

TEST_P(KeyMaskTest, HidesTheKeyAndEveryLongRunOfIt)
{
    EXPECT_EQ(withoutKey(GetParam().text, GetParam().key), GetParam().expected);
}

const QString kKey = QStringLiteral("sk-SECRET-4f9a2b7c1d");

INSTANTIATE_TEST_SUITE_P(
    Texts, KeyMaskTest,
    ::testing::Values(
        MaskCase{"exact_echo", kKey, QStringLiteral("key sk-SECRET-4f9a2b7c1d is wrong"),
                 QStringLiteral("key *** is wrong")},
        MaskCase{"key_with_a_trailing_space", kKey + u' ',
                 QStringLiteral("key 'sk-SECRET-4f9a2b7c1d ' is wrong"),
                 QStringLiteral("key '*** ' is wrong")},
        MaskCase{"start_of_the_key", kKey, QStringLiteral("provided: sk-SECRE****"),
                 QStringLiteral("provided: *******")},
        MaskCase{"end_of_the_key", kKey, QStringLiteral("...4f9a2b7c1d."), QStringLiteral("...***.")},
        MaskCase{"run_of_seven_left", kKey, QStringLiteral("ends in a2b7c1d."),
                 QStringLiteral("ends in a2b7c1d.")},
        MaskCase{"two_echoes", kKey, QStringLiteral("sk-SECRET-4f9a2b7c1d/sk-SECRET-4f9a2b7c1d"),
                 QStringLiteral("***/***")},
        MaskCase{"request_echoed_as_json", kKey,
                 QStringLiteral(R"({"Authorization":"Bearer sk-SECRET-4f9a2b7c1d"})"),
                 QStringLiteral(R"({"Authorization":"Bearer ***"})")},
        MaskCase{"short_key_masked_whole", QStringLiteral("abc12"), QStringLiteral("x abc12 y abc1"),
                 QStringLiteral("x *** y abc1")},
        MaskCase{"no_key_nothing_masked", QString(), QStringLiteral("sk-SECRET"),
                 QStringLiteral("sk-SECRET")}),
    testing::CaseName());

}  // namespace
}  // namespace lumivex::info
