#include "render/export_arguments.h"

#include <QString>

#include "render/chart_by_name.h"
#include "render/export_format.h"

namespace lumivex::render {
namespace {

constexpr std::string_view kExportOption = "--export";
constexpr std::string_view kAtlasOption = "--atlas";
constexpr std::string_view kChartOption = "--chart";

ExportArguments bad(std::string error)
{
    ExportArguments parsed;
    parsed.kind = ExportArguments::Kind::Bad;
    parsed.error = std::move(error);
    return parsed;
}

bool isExportOption(std::string_view argument)
{
    return argument == kExportOption || argument == kAtlasOption || argument == kChartOption;
}

}  // namespace

std::string exportUsageLine()
{
    return "使い方: lumivexmenu --export ファイル(.pdf|.svg|.png) [--chart overview|星座の略符|英名|和名]"
           " または lumivexmenu --atlas ファイル.pdf";
}

ExportArguments parseExportArguments(std::span<const std::string> arguments)
{
    bool asked = false;
    for (const std::string& argument : arguments)
        asked = asked || isExportOption(argument);
    if (!asked)
        return ExportArguments{};

    std::optional<std::string> exportPath;
    std::optional<std::string> atlasPath;
    std::optional<std::string> chartName;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        std::optional<std::string>* slot = option == kExportOption  ? &exportPath
                                           : option == kAtlasOption ? &atlasPath
                                           : option == kChartOption ? &chartName
                                                                    : nullptr;
        if (!slot)
            return bad("知らない引数です: " + option);
        if (*slot)
            return bad(option + " が二度あります");
        if (i + 1 >= arguments.size() || arguments[i + 1].empty() || isExportOption(arguments[i + 1]))
            return bad(option + " の後に値がありません");
        *slot = arguments[++i];
    }
    if (exportPath && atlasPath)
        return bad("--export と --atlas は一緒に使えません");
    if (atlasPath && chartName)
        return bad("--chart は --export と一緒に使います");
    if (!exportPath && !atlasPath)
        return bad("--export か --atlas で書き出すファイルを指定してください");

    ExportArguments parsed;
    if (atlasPath) {
        if (exportFormatOf(QString::fromStdString(*atlasPath)) != ExportFormat::Pdf)
            return bad("星図帳は PDF（.pdf）にだけ書き出せます: " + *atlasPath);
        parsed.kind = ExportArguments::Kind::Atlas;
        parsed.path = *atlasPath;
        return parsed;
    }
    if (!exportFormatOf(QString::fromStdString(*exportPath)))
        return bad("拡張子は .pdf、.svg、.png のどれかにしてください: " + *exportPath);
    parsed.kind = ExportArguments::Kind::Chart;
    parsed.path = *exportPath;
    if (chartName) {
        const ChartLookup lookup = chartForName(*chartName);
        if (!lookup.chart)
            return bad(lookup.refusal);
        parsed.chart = *lookup.chart;
    }
    return parsed;
}

}  // namespace lumivex::render
