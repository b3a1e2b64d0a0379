#include "render/export_command.h"

#include <QGuiApplication>
#include <QTextStream>
#include <string>
#include <vector>

#include "data/console_text.h"
#include "render/atlas.h"
#include "render/chart_export.h"
#include "render/chart_sources.h"
#include "render/export_arguments.h"

namespace lumivex::render {
namespace {

constexpr const char* kCatalogueFile = "Hip.csv";  // in the working folder, as for the window

// Messages quote paths and names from the command line: cleaned and capped.
void reportFailure(const QString& message)
{
    QTextStream(stderr) << "lumivexmenu: " << data::consoleSafeText(message) << Qt::endl;
}

QtMessageHandler qtDefaultHandler = nullptr;

// Without a desktop session (no XDG_RUNTIME_DIR) Qt warns that it makes up
// a runtime folder; an export never uses it, and the warning would bury the
// one line a failure prints. Every other message passes on.
void withoutRuntimeFolderWarning(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: ")))
        return;
    qtDefaultHandler(type, context, message);
}

}  // namespace

std::optional<int> runExportCommandIfAsked(int argc, char* argv[])
{
    const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
    const ExportArguments parsed = parseExportArguments(arguments);
    switch (parsed.kind) {
    case ExportArguments::Kind::Window: return std::nullopt;
    case ExportArguments::Kind::Bad: reportFailure(QString::fromStdString(parsed.error)); return 2;
    case ExportArguments::Kind::Chart:
    case ExportArguments::Kind::Atlas: break;
    }

    // No display is needed to draw on paper.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qtDefaultHandler = qInstallMessageHandler(withoutRuntimeFolderWarning);
    int qtArgc = std::min(argc, 1);
    QGuiApplication application(qtArgc, argv);

    const ChartSources::Load load = ChartSources::fromCatalogueFile(kCatalogueFile);
    if (!load.sources) {
        reportFailure(QString::fromStdString(load.error));
        return 1;
    }
    const QString path = QString::fromStdString(parsed.path);
    const ExportOutcome outcome = parsed.kind == ExportArguments::Kind::Atlas
                                      ? writeAtlas(path, load.sources->inputs())
                                      : exportChart(path, parsed.chart, load.sources->inputs());
    if (!outcome.written) {
        reportFailure(outcome.error);
        return 1;
    }
    return 0;
}

}  // namespace lumivex::render
