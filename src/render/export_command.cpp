#include "render/export_command.h"

#include <QGuiApplication>
#include <QTextStream>
#include <string>
#include <vector>

#include "charts/chart_model.h"
#include "data/console_text.h"
#include "data/working_folder.h"
#include "render/atlas.h"
#include "render/chart_export.h"
#include "render/export_arguments.h"

namespace lumivex::render {
namespace {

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

    charts::ChartModel model;
    if (const std::optional<std::string> error = model.readCatalogue(data::kCatalogueFileName)) {
        reportFailure(QString::fromStdString(*error));
        return 1;
    }
    const QString path = QString::fromStdString(parsed.path);
    const ExportOutcome outcome = parsed.kind == ExportArguments::Kind::Atlas
                                      ? writeAtlas(path, model.inputs(), parsed.projection)
                                      : exportChart(path, parsed.chart, model.inputs());
    if (!outcome.written) {
        reportFailure(outcome.error);
        return 1;
    }
    return 0;
}

}  // namespace lumivex::render
