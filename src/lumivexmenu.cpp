#include <QApplication>
#include <QTextStream>
#include <cstdio>
#include <exception>
#include <iostream>
#include <new>
#include <vector>

#include "app/chart_export_actions.h"
#include "app/first_paint_exit.h"
#include "app/star_map_base.h"
#include "app/ui_fonts.h"
#include "data/settings_file.h"
#include "data/sky_tables.h"
#include "data/text_file.h"
#include "info/safe_text.h"
#include "info/service_setup.h"
#include "render/export_command.h"
#include "sky/sky_command.h"

using namespace lumivex;

namespace {

constexpr const char* kSettingsFile = "conf.txt";
// Far more than the three settings need; a larger file is refused unread.
constexpr std::size_t kMaxSettingsBytes = 1024 * 1024;

void reportStartupFailure(const QString& message)
{
    QTextStream(stderr) << "lumivexmenu: " << info::consoleSafeText(message) << Qt::endl;
}

std::optional<data::SettingsValues> readSettingsFile()
{
    const data::FileRead file = data::readRegularFile(kSettingsFile, kMaxSettingsBytes);
    data::SettingsParse parsed =
        file.bytes ? data::parseSettings(*file.bytes) : data::SettingsParse{std::nullopt, file.error};
    if (!parsed.values)
        reportStartupFailure(
            QStringLiteral("%1 を読めません: %2").arg(kSettingsFile, QString::fromStdString(parsed.error)));
    return parsed.values;
}

// Where the --sky table looks for constellations.
std::vector<sky::ConstellationLabelPoint> constellationLabelPoints()
{
    const std::span<const data::ConstellationRow> rows = data::constellationNameTable();
    std::vector<sky::ConstellationLabelPoint> points;
    for (std::size_t row = 1; row < rows.size(); ++row)
        points.push_back({QString::fromUtf8(rows[row].japaneseName.data(),
                                            static_cast<qsizetype>(rows[row].japaneseName.size())),
                          {rows[row].labelRaDeg, static_cast<double>(rows[row].labelDecDeg)}});
    return points;
}

int run(int argc, char* argv[])
{
    // The sky table needs neither conf.txt nor a display.
    if (sky::asksForSkyTable(argc, argv))
        return sky::runSkyCommand(argc, argv, constellationLabelPoints(), std::cout, std::cerr);
    // --export / --atlas: write charts to files, without a window or conf.txt.
    if (const std::optional<int> exitCode = render::runExportCommandIfAsked(argc, argv))
        return *exitCode;

    const std::optional<data::SettingsValues> settings = readSettingsFile();
    if (!settings)
        return 1;

    QApplication app(argc, argv);
    app::quitAfterFirstPaintIfAsked(app);
    app::installJapaneseDefaultFont();
    // Qt's own texts in Japanese: the print and file dialogs, network failures.
    app::installQtJapaneseTranslations(app);
    info::DescriptionServiceStart service = info::startDescriptionService(settings->mytarget, std::cout);
    if (service.dotenvProblem) {
        reportStartupFailure(
            QStringLiteral("%1 を読めません: %2").arg(info::kDotenvFile, *service.dotenvProblem));
        return 1;
    }
    std::shared_ptr<info::StreamPlanner> client = std::move(service.client);

    try {
        app::StarMapBase window(*settings, client);
        window.show();
        return app.exec();
    } catch (const app::StartupError& failure) {
        reportStartupFailure(QString::fromStdString(failure.what()));
        return 1;
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    // Whatever escapes is reported in one line, never left to abort().
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        reportStartupFailure(QStringLiteral("メモリが足りないため終了します"));
    } catch (const std::exception& failure) {
        reportStartupFailure(QStringLiteral("予期しないエラーのため終了します: %1")
                                 .arg(QString::fromLocal8Bit(failure.what())));
    } catch (...) {
        reportStartupFailure(QStringLiteral("予期しないエラーのため終了します"));
    }
    return 1;
}
