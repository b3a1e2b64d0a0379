#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/sky_tables.h"
#include "render/export_arguments.h"
#include "support/case_name.h"

namespace lumivex::render {
namespace {

using Kind = ExportArguments::Kind;

struct ArgumentsCase {
    const char* name;
    std::vector<std::string> arguments;
    Kind kind;
    const char* path = "";
    const char* chartAbbreviation = "";  // "": the overview
};

class ExportArgumentLines : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(ExportArgumentLines, ReadAsAsked)
{
    const ArgumentsCase& c = GetParam();
    const ExportArguments parsed = parseExportArguments(c.arguments);
    ASSERT_EQ(parsed.kind, c.kind) << parsed.error;
    if (c.kind == Kind::Bad) {
        EXPECT_FALSE(parsed.error.empty());
        return;
    }
    EXPECT_EQ(parsed.path, c.path);
    if (std::string(c.chartAbbreviation).empty()) {
        EXPECT_TRUE(parsed.chart.isOverview());
    } else {
        ASSERT_FALSE(parsed.chart.isOverview());
        EXPECT_EQ(data::constellationNameTable()[static_cast<std::size_t>(parsed.chart.constellationRow)]
                      .abbreviation,
                  c.chartAbbreviation);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ExportArgumentLines,
    ::testing::Values(
        ArgumentsCase{"Nothing", {}, Kind::Window},
        ArgumentsCase{"QtOptionsOnly", {"-platform", "xcb"}, Kind::Window},
        ArgumentsCase{"ExportDefaultsToOverview", {"--export", "a.pdf"}, Kind::Chart, "a.pdf"},
        ArgumentsCase{"ExportChartByAbbreviation",
                      {"--export", "o.svg", "--chart", "ORI"},
                      Kind::Chart,
                      "o.svg",
                      "Ori"},
        ArgumentsCase{
            "ChartFirst", {"--chart", "オリオン", "--export", "o.PNG"}, Kind::Chart, "o.PNG", "Ori"},
        ArgumentsCase{
            "ExportOverviewByName", {"--export", "n.pdf", "--chart", "overview"}, Kind::Chart, "n.pdf"},
        ArgumentsCase{"Atlas", {"--atlas", "atlas.pdf"}, Kind::Atlas, "atlas.pdf"},
        ArgumentsCase{"AtlasNotPdf", {"--atlas", "atlas.svg"}, Kind::Bad},
        ArgumentsCase{"ExportUnknownExtension", {"--export", "chart.jpg"}, Kind::Bad},
        ArgumentsCase{"ExportWithoutFile", {"--export"}, Kind::Bad},
        ArgumentsCase{"ExportFollowedByOption", {"--export", "--chart", "Ori"}, Kind::Bad},
        ArgumentsCase{"ChartAlone", {"--chart", "Ori"}, Kind::Bad},
        ArgumentsCase{"UnknownChart", {"--export", "a.pdf", "--chart", "Xyz"}, Kind::Bad},
        ArgumentsCase{"ExportTwice", {"--export", "a.pdf", "--export", "b.pdf"}, Kind::Bad},
        ArgumentsCase{"ExportAndAtlas", {"--export", "a.pdf", "--atlas", "b.pdf"}, Kind::Bad},
        ArgumentsCase{"AtlasWithChart", {"--atlas", "b.pdf", "--chart", "Ori"}, Kind::Bad},
        ArgumentsCase{"StrayArgument", {"--export", "a.pdf", "extra"}, Kind::Bad}),
    lumivex::testing::CaseName{});

TEST(ExportUsage, NamesBothCommands)
{
    const std::string usage = exportUsageLine();
    EXPECT_NE(usage.find("--export"), std::string::npos);
    EXPECT_NE(usage.find("--atlas"), std::string::npos);
    EXPECT_NE(usage.find("--chart"), std::string::npos);
    EXPECT_EQ(usage.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace lumivex::render
