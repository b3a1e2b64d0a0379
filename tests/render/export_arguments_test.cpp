/*
 * Runs argument lists through parseExportArguments and checks the kind of command it recognises,
 * the file path, the chart, the projection and the wording of errors. One table covers whole
 * command lines; a second covers the projection, which the result holds in two places. Expected
 * charts are given by abbreviation and looked up in the constellation table through the parsed
 * row. A last test checks the usage texts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/sky_tables.h"
#include "render/export_arguments.h"
#include "support/case_name.h"

namespace lumivex::render {
namespace {

using Kind = ExportArguments::Kind;

// Trailing members have defaults, so a case spells out only what it expects beyond the kind:
// ExportDefaultsToOverview stops at the path, which leaves the overview as its expected chart. A
// Bad case has to fill in the last member.
struct ArgumentsCase {
    const char* name;
    std::vector<std::string> arguments;
    Kind kind;
    const char* path = "";
    const char* chartAbbreviation = "";  // "": the overview
    const char* named = "";              // for Bad: the argument the error names
};

class ExportArgumentLines : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(ExportArgumentLines, ReadAsAsked)
{
    const ArgumentsCase& c = GetParam();
    const ExportArguments parsed = parseExportArguments(c.arguments);
    // A wrong kind ends the test, because the kind decides which of the checks below apply.
    ASSERT_EQ(parsed.kind, c.kind) << parsed.error;
    if (c.kind == Kind::Bad) {
        // An empty string is found in any text, so a Bad case that left out its expected words
        // would pass whatever the error said.
        EXPECT_NE(parsed.error.find(c.named), std::string::npos) << parsed.error;
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << parsed.error;
        return;
    }
    EXPECT_EQ(parsed.path, c.path);
    if (std::string(c.chartAbbreviation).empty()) {
        // Window and Atlas cases land here too: with no chart asked for, the parsed choice must be
        // the overview.
        EXPECT_TRUE(parsed.chart.isOverview());
    } else {
        // This has to stop the test on failure, since the next check uses the row as a table
        // index.
        ASSERT_FALSE(parsed.chart.isOverview());
        // For "ORI" the parsed row must lead to the entry abbreviated "Ori", so the cases don't
        // depend on row numbers.
        EXPECT_EQ(data::constellationNameTable()[static_cast<std::size_t>(parsed.chart.constellationRow)]
                      .abbreviation,
                  c.chartAbbreviation);
    }
}

struct ProjectionCase {
    const char* name;
    std::vector<std::string> arguments;
    charts::DetailProjection projection;
};

class ExportProjection : public ::testing::TestWithParam<ProjectionCase> {};

// True shape unless plain is asked for, for the atlas and each chart.
TEST_P(ExportProjection, TrueShapeUnlessPlainIsAsked)
{
    const ProjectionCase& c = GetParam();
    const ExportArguments parsed = parseExportArguments(c.arguments);
    ASSERT_NE(parsed.kind, Kind::Bad) << parsed.error;
    // The projection is held both beside the chart and inside it. A parser that set just one of
    // them would fail here, for the atlas as well as for a single chart.
    EXPECT_EQ(parsed.projection, c.projection);
    EXPECT_EQ(parsed.chart.projection, c.projection);
}

// ChartTrue puts --projection before --export while ChartPlain puts it last, so its position must
// not matter.
INSTANTIATE_TEST_SUITE_P(
    Projections, ExportProjection,
    ::testing::Values(
        ProjectionCase{
            "ChartByDefault", {"--export", "o.pdf", "--chart", "Ori"}, charts::DetailProjection::TrueShape},
        ProjectionCase{"ChartPlain",
                       {"--export", "o.pdf", "--chart", "Ori", "--projection", "plain"},
                       charts::DetailProjection::Plain},
        ProjectionCase{"ChartTrue",
                       {"--projection", "true", "--export", "o.pdf", "--chart", "UMi"},
                       charts::DetailProjection::TrueShape},
        ProjectionCase{"AtlasByDefault", {"--atlas", "a.pdf"}, charts::DetailProjection::TrueShape},
        ProjectionCase{
            "AtlasPlain", {"--atlas", "a.pdf", "--projection", "plain"}, charts::DetailProjection::Plain}),
    testing::CaseName());

// The cases fix several reading rules. Options may come in either order, "ORI" is read as "Ori",
// and the extension in o.PNG is accepted in capitals. An option name is not taken as a value, so
// --export followed by --chart counts as having no file. In EscapeInChart the ESC and BEL
// characters go while the printable characters around them stay, which turns the name into
// Ori]0;Ton.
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
        ArgumentsCase{"AtlasNotPdf", {"--atlas", "atlas.svg"}, Kind::Bad, "", "", "「atlas.svg」"},
        ArgumentsCase{
            "ExportUnknownExtension", {"--export", "chart.jpg"}, Kind::Bad, "", "", "「chart.jpg」"},
        ArgumentsCase{"ExportWithoutFile", {"--export"}, Kind::Bad, "", "", "--export の後に値がありません"},
        ArgumentsCase{"ExportFollowedByOption",
                      {"--export", "--chart", "Ori"},
                      Kind::Bad,
                      "",
                      "",
                      "--export の後に値がありません"},
        ArgumentsCase{"ChartAlone", {"--chart", "Ori"}, Kind::Bad, "", "", "--export か --atlas"},
        ArgumentsCase{"ProjectionAlone", {"--projection", "plain"}, Kind::Bad, "", "", "--export か --atlas"},
        ArgumentsCase{"ProjectionUnknown",
                      {"--export", "a.pdf", "--projection", "round"},
                      Kind::Bad,
                      "",
                      "",
                      "「round」"},
        ArgumentsCase{"ProjectionWithoutValue",
                      {"--atlas", "a.pdf", "--projection"},
                      Kind::Bad,
                      "",
                      "",
                      "--projection の後に値がありません"},
        ArgumentsCase{"ProjectionWithChart",
                      {"--export", "o.svg", "--projection", "plain", "--chart", "Ori"},
                      Kind::Chart,
                      "o.svg",
                      "Ori"},
        ArgumentsCase{
            "AtlasWithProjection", {"--projection", "true", "--atlas", "a.pdf"}, Kind::Atlas, "a.pdf"},
        ArgumentsCase{"UnknownChart", {"--export", "a.pdf", "--chart", "Xyz"}, Kind::Bad, "", "", "「Xyz」"},
        ArgumentsCase{
            "ExportTwice", {"--export", "a.pdf", "--export", "b.pdf"}, Kind::Bad, "", "", "--export が二度"},
        ArgumentsCase{"ExportAndAtlas",
                      {"--export", "a.pdf", "--atlas", "b.pdf"},
                      Kind::Bad,
                      "",
                      "",
                      "--export と --atlas は一緒に使えません"},
        ArgumentsCase{"AtlasWithChart",
                      {"--atlas", "b.pdf", "--chart", "Ori"},
                      Kind::Bad,
                      "",
                      "",
                      "--chart は --export と"},
        ArgumentsCase{
            "StrayArgument", {"--export", "a.pdf", "extra"}, Kind::Bad, "", "", "余分な引数です: 「extra」"},
        ArgumentsCase{"UnknownOption",
                      {"--export", "a.pdf", "--colour"},
                      Kind::Bad,
                      "",
                      "",
                      "知らないオプションです: 「--colour」"},
        // What the terminal would act on is left out of the echo.
        ArgumentsCase{"EscapeInChart",
                      {"--export", "a.pdf", "--chart", "Ori\x1b]0;T\x07on"},
                      Kind::Bad,
                      "",
                      "",
                      "「Ori]0;Ton」"}),
    lumivex::testing::CaseName{});

TEST(ExportUsage, OneLinePerCommand)
{
    const std::string exportUsage = exportCommandUsage();
    EXPECT_NE(exportUsage.find("--export"), std::string::npos);
    EXPECT_NE(exportUsage.find("--chart"), std::string::npos);
    EXPECT_NE(atlasCommandUsage().find("--atlas"), std::string::npos);
    // Joining both texts lets one search show that neither holds a line break.
    EXPECT_EQ((exportUsage + atlasCommandUsage()).find('\n'), std::string::npos);
}

}  // namespace
}  // namespace lumivex::render
