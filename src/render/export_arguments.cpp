/*
 * Turns the command line into an export order, or into a message saying which argument is wrong.
 * One pass collects each option's value into its own slot; the combinations, the projection, the
 * file's extension and the chart's name are checked after that. The first problem found ends the
 * parse, so the message names a single fault.
 */
#include "render/export_arguments.h"

#include <QString>

#include "data/console_text.h"
#include "render/chart_by_name.h"
#include "render/export_format.h"

namespace lumivex::render {
namespace {

constexpr std::string_view kExportOption = "--export";
constexpr std::string_view kAtlasOption = "--atlas";
constexpr std::string_view kChartOption = "--chart";
constexpr std::string_view kProjectionOption = "--projection";

ExportArguments bad(std::string error)
{
    ExportArguments parsed;
    parsed.kind = ExportArguments::Kind::Bad;
    parsed.error = std::move(error);
    return parsed;
}

// An argument quoted in a message is cleaned for the terminal and kept short.
constexpr qsizetype kQuotedArgumentChars = 80;

// Used for text the user typed freely; option names that matched a known constant go into messages
// as they are.
std::string quoted(const std::string& argument)
{
    return "「" +
           data::consoleSafeText(QString::fromStdString(argument), kQuotedArgumentChars).toStdString() + "」";
}

bool isExportOption(std::string_view argument)
{
    return argument == kExportOption || argument == kAtlasOption || argument == kChartOption ||
           argument == kProjectionOption;
}

}  // namespace

std::string exportCommandUsage()
{
    return "lumivexmenu --export ファイル(.pdf|.svg|.png) [--chart overview|星座の略符|英名|和名] "
           "[--projection true|plain]";
}

std::string atlasCommandUsage()
{
    return "lumivexmenu --atlas ファイル.pdf [--projection true|plain]";
}

ExportArguments parseExportArguments(std::span<const std::string> arguments)
{
    // Without an export option the arguments are left unjudged, and the default result means the
    // window opens. Unknown options are refused only once an export has been asked for.
    bool asked = false;
    for (const std::string& argument : arguments)
        asked = asked || isExportOption(argument);
    if (!asked)
        return ExportArguments{};

    std::optional<std::string> exportPath;
    std::optional<std::string> atlasPath;
    std::optional<std::string> chartName;
    std::optional<std::string> projectionName;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // The slot pointer gives the four options one shared path. For "--export a.pdf --chart X",
        // the first turn fills exportPath and steps over a.pdf, so the next turn starts at
        // --chart.
        std::optional<std::string>* slot = option == kExportOption       ? &exportPath
                                           : option == kAtlasOption      ? &atlasPath
                                           : option == kChartOption      ? &chartName
                                           : option == kProjectionOption ? &projectionName
                                                                         : nullptr;
        if (!slot && option.starts_with('-'))
            return bad(
                "知らないオプションです: " + quoted(option) +
                "（--export と一緒に使えるのは --chart と --projection、--atlas とは --projection だけ）");
        if (!slot)
            return bad("余分な引数です: " + quoted(option) +
                       "（書き出すファイルは一つだけ、--export か --atlas の後に）");
        // A filled slot means the option came before; a second value is refused rather than
        // replacing the first.
        if (*slot)
            return bad(option + " が二度あります");
        // In "--export --chart X" the second option is not swallowed as a file name: --export is
        // reported as lacking its value. An empty value counts as missing too.
        if (i + 1 >= arguments.size() || arguments[i + 1].empty() || isExportOption(arguments[i + 1]))
            return bad(option + " の後に値がありません");
        *slot = arguments[++i];
    }
    if (exportPath && atlasPath)
        return bad("--export と --atlas は一緒に使えません");
    if (atlasPath && chartName)
        return bad("--chart は --export と一緒に使います");
    // Reached when --chart or --projection stands without a file to write.
    if (!exportPath && !atlasPath)
        return bad("--export か --atlas で書き出すファイルを指定してください");

    ExportArguments parsed;
    // "true" needs no assignment, since TrueShape is the default of ExportArguments.
    if (projectionName) {
        if (*projectionName == "plain")
            parsed.projection = charts::DetailProjection::Plain;
        else if (*projectionName != "true")
            return bad("--projection の" + quoted(*projectionName) +
                       "は使えません（true: 正しい形、plain: 赤経・赤緯を等間隔に）");
    }
    parsed.chart.projection = parsed.projection;
    if (atlasPath) {
        if (exportFormatOf(QString::fromStdString(*atlasPath)) != ExportFormat::Pdf)
            return bad("--atlas の" + quoted(*atlasPath) +
                       "は使えません（星図帳は PDF（.pdf）にだけ書き出せます）");
        parsed.kind = ExportArguments::Kind::Atlas;
        parsed.path = *atlasPath;
        return parsed;
    }
    // An extension that gives no format is refused here, before any drawing starts.
    if (!exportFormatOf(QString::fromStdString(*exportPath)))
        return bad("--export の" + quoted(*exportPath) +
                   "は使えません（拡張子は .pdf、.svg、.png のどれか）");
    parsed.kind = ExportArguments::Kind::Chart;
    parsed.path = *exportPath;
    if (chartName) {
        const ChartLookup lookup = chartForName(*chartName);
        if (!lookup.chart)
            return bad("--chart の" + quoted(*chartName) + "は使えません: " + lookup.refusal);
        parsed.chart = *lookup.chart;
        // The looked-up chart replaced the whole choice, including the projection set earlier, so
        // it is set again.
        parsed.chart.projection = parsed.projection;
    }
    return parsed;
}

}  // namespace lumivex::render
