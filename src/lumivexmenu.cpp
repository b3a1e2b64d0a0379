#include <QApplication>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "app/chart_export_actions.h"
#include "app/command_line.h"
#include "app/first_paint_exit.h"
#include "app/star_map_base.h"
#include "app/ui_fonts.h"
#include "app/usage_text.h"
#include "data/catalogue_file.h"
#include "data/settings_file.h"
#include "data/sky_tables.h"
#include "data/star_catalogue.h"
#include "data/text_file.h"
#include "data/unreadable_file.h"
#include "data/working_folder.h"
#include "info/safe_text.h"
#include "info/service_setup.h"
#include "render/export_command.h"
#include "session/star_magnitude_lookup.h"
#include "session/tonight_command.h"
#include "sky/sky_command.h"

using namespace lumivex;

namespace {

constexpr const char* kSettingsFile = "conf.txt";
// Far more than the three settings need; a larger file is refused unread.
constexpr std::size_t kMaxSettingsBytes = 1024 * 1024;

// Exit statuses: a file or the display could not be used; the command line is wrong.
constexpr int kFailed = 1;
constexpr int kBadArguments = 2;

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
            data::cannotReadText(QString::fromLatin1(kSettingsFile), QString::fromStdString(parsed.error)));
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

// The --tonight list: named stars take their magnitudes from the catalogue
// when the working folder has one; without it they go without.
int runTonightTable(int argc, char* argv[])
{
    const data::FileRead file = data::readCatalogueFile(data::kCatalogueFileName);
    const data::StarCatalogue catalogue =
        file.bytes ? data::StarCatalogue::fromText(*file.bytes) : data::StarCatalogue{};
    return session::runTonightCommand(argc, argv, session::starMagnitudeLookupOf(catalogue), std::cout,
                                      std::cerr);
}

// A refused command line: the line saying why is out; the usage follows it.
int withUsageIfRefused(int exitCode)
{
    if (exitCode == kBadArguments)
        QTextStream(stderr) << app::usageText();
    return exitCode;
}

QByteArray environmentVariable(const char* name)
{
    return qgetenv(name);
}

int run(int argc, char* argv[])
{
    const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
    switch (app::infoRequestOf(arguments)) {
    case app::InfoRequest::Help: QTextStream(stdout) << app::usageText(); return 0;
    case app::InfoRequest::Version: QTextStream(stdout) << app::versionLine() << Qt::endl; return 0;
    case app::InfoRequest::None: break;
    }
    // The sky table and tonight's list need neither conf.txt nor a display.
    if (session::asksForTonightTable(argc, argv))
        return withUsageIfRefused(runTonightTable(argc, argv));
    if (sky::asksForSkyTable(argc, argv))
        return withUsageIfRefused(
            sky::runSkyCommand(argc, argv, constellationLabelPoints(), std::cout, std::cerr));
    // --export / --atlas: write charts to files, without a window or conf.txt.
    if (const std::optional<int> exitCode = render::runExportCommandIfAsked(argc, argv))
        return withUsageIfRefused(*exitCode);

    if (const std::optional<std::string> problem = app::windowArgumentProblem(arguments)) {
        reportStartupFailure(QString::fromStdString(*problem));
        return withUsageIfRefused(kBadArguments);
    }
    // Without a display Qt would print its own English message and abort.
    if (const std::optional<std::string> problem =
            app::missingDisplayProblem(arguments, environmentVariable)) {
        reportStartupFailure(QString::fromStdString(*problem));
        return kFailed;
    }

    const std::optional<data::SettingsValues> settings = readSettingsFile();
    if (!settings)
        return kFailed;

    QApplication app(argc, argv);
    app::quitAfterFirstPaintIfAsked(app);
    app::installJapaneseDefaultFont();
    // Qt's own texts in Japanese: the print and file dialogs, network failures.
    app::installQtJapaneseTranslations(app);
    info::DescriptionServiceStart service = info::startDescriptionService(settings->mytarget, std::cout);
    if (service.dotenvProblem) {
        reportStartupFailure(
            data::cannotReadText(QString::fromLatin1(info::kDotenvFile), *service.dotenvProblem));
        return kFailed;
    }
    std::shared_ptr<info::StreamPlanner> client = std::move(service.client);

    try {
        app::StarMapBase window(*settings, client);
        window.show();
        return app.exec();
    } catch (const app::StartupError& failure) {
        reportStartupFailure(QString::fromStdString(failure.what()));
        return kFailed;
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
    return kFailed;
}
