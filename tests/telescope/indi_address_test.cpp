/*
 * Checks how two optional settings texts, the server address and the device name, turn into a
 * usable address and a list of warnings. The table at the end holds the inputs and the expected
 * outcome, and one parameterised body calls indiSettingsFrom once for each row. Address and
 * warnings are compared separately, because a row may expect both at once.
 */
#include "telescope/indi_address.h"

#include <gtest/gtest.h>

#include <ostream>

namespace lumivex::telescope {
namespace {

struct SettingsCase {
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    std::optional<QString> indi;
    std::optional<QString> device;
    bool usable;
    // Host, port and chosenDevice are compared only when usable is true; other rows fill them with
    // "" and 0.
    const char* host;
    int port;
    const char* chosenDevice;
    const char* warningHolds;  // empty: no warning
};

void PrintTo(const SettingsCase& c, std::ostream* os)
{
    *os << c.name;
}

class IndiSettingsFromConf : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(IndiSettingsFromConf, GivesTheAddressOrOneLineNamingTheKey)
{
    const SettingsCase& c = GetParam();
    const IndiSettings settings = indiSettingsFrom(c.indi, c.device);
    // Must stop the test on a mismatch, since the lines below dereference the address.
    ASSERT_EQ(settings.address.has_value(), c.usable);
    if (c.usable) {
        EXPECT_EQ(settings.address->host, QString::fromUtf8(c.host));
        EXPECT_EQ(settings.address->port, c.port);
        EXPECT_EQ(settings.address->device, QString::fromUtf8(c.chosenDevice));
    }
    if (*c.warningHolds == '\0') {
        EXPECT_TRUE(settings.warnings.isEmpty()) << settings.warnings.join(u'\n').toStdString();
    } else {
        // Stops before front() could be called on an empty list.
        ASSERT_EQ(settings.warnings.size(), 1);
        EXPECT_TRUE(settings.warnings.front().contains(QString::fromUtf8(c.warningHolds)))
            << settings.warnings.front().toStdString();
    }
}

// 70000 lies above 65535, the largest TCP port. A device of two spaces keeps the address but
// warns.
INSTANTIATE_TEST_SUITE_P(
    Conf, IndiSettingsFromConf,
    ::testing::Values(
        SettingsCase{"Absent", std::nullopt, std::nullopt, false, "", 0, "", ""},
        SettingsCase{"HostAndPort", QStringLiteral("localhost:7624"), std::nullopt, true, "localhost", 7624,
                     "", ""},
        SettingsCase{"WithDevice", QStringLiteral(" 192.168.1.5:7625 "), QStringLiteral("EQMod Mount"), true,
                     "192.168.1.5", 7625, "EQMod Mount", ""},
        SettingsCase{"NoPort", QStringLiteral("localhost"), std::nullopt, false, "", 0, "",
                     "conf.txt の indi"},
        SettingsCase{"PortZero", QStringLiteral("localhost:0"), std::nullopt, false, "", 0, "", "ポート番号"},
        SettingsCase{"PortTooLarge", QStringLiteral("localhost:70000"), std::nullopt, false, "", 0, "",
                     "ポート番号"},
        SettingsCase{"NotANumber", QStringLiteral("localhost:abc"), std::nullopt, false, "", 0, "",
                     "ポート番号"},
        SettingsCase{"EmptyDevice", QStringLiteral("localhost:7624"), QStringLiteral("  "), true, "localhost",
                     7624, "", "indi_device"}),
    [](const ::testing::TestParamInfo<SettingsCase>& info) { return info.param.name; });

}  // namespace
}  // namespace lumivex::telescope
