#include <fcntl.h>
#include <unistd.h>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <QTimeZone>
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
#include "data/catalogue_read_ahead.h"
#include "data/settings_file.h"
#include "data/sky_tables.h"
#include "data/star_catalogue.h"
#include "data/text_file.h"
#include "data/unreadable_file.h"
#include "data/working_folder.h"
#include "info/safe_text.h"
#include "info/service_setup.h"
#include "render/export_command.h"
#include "session/chart_session.h"
#include "session/star_magnitude_lookup.h"
#include "session/tonight_command.h"
#include "sky/sky_command.h"
#include "sky/sky_settings.h"
#include "telescope/goto_command.h"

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
    data::CatalogueFileLoad load = data::loadCatalogueFile(data::kCatalogueFileName);
    const data::StarCatalogue catalogue = load.catalogue ? std::move(*load.catalogue) : data::StarCatalogue{};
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

// --goto: the place comes from conf.txt when it can be read, else the default.
sky::ObserverPlace goToPlace()
{
    const data::FileRead file = data::readRegularFile(kSettingsFile, kMaxSettingsBytes);
    const data::SettingsParse parsed =
        file.bytes ? data::parseSettings(*file.bytes) : data::SettingsParse{std::nullopt, file.error};
    if (!parsed.values)
        return sky::defaultObserverPlace();
    const data::SettingsValues& values = *parsed.values;
    return sky::skySettingsFrom(sky::SkySettingsText{values.place, values.latitude, values.longitude,
                                                     values.timezone, values.sky},
                                QTimeZone::systemTimeZone())
        .place;
}

// lumivexmenu --goto: one slew from the command line, without a display.
int runGoToCommand(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const telescope::GoToParse parse = telescope::parseGoToCommand(arguments);
    if (!parse.request) {
        reportStartupFailure(parse.problem);
        return kBadArguments;
    }
    QCoreApplication app(argc, argv);
    const sky::ObserverPlace place = goToPlace();
    session::ChartSession session;
    session.tonightSky().setPlace(place);
    session.tonightSky().setLocalDateTime(QDateTime::currentDateTime());
    const telescope::NameLookup lookup =
        [&session](const QString& name) -> std::optional<telescope::NamedTarget> {
        const session::SearchOutcome found = session.find(name);
        if (!found.target)
            return std::nullopt;
        // A deep-sky object to the arcsecond, not where its marker is plotted.
        const std::optional<session::SearchTarget> target = session.targetOf(found.target->entry);
        if (!target)
            return std::nullopt;
        return telescope::NamedTarget{session.displayText(target->entry),
                                      sky::EquatorialJ2000{target->at.raDeg, target->at.decDeg}};
    };
    // The INDI library writes English progress lines to stderr; the command
    // says what happened in one line of its own, so the library's go nowhere.
    QFile err;
    const int savedErr = ::dup(STDERR_FILENO);
    const int nowhere = ::open("/dev/null", O_WRONLY);
    if (savedErr >= 0 && nowhere >= 0 &&
        err.open(savedErr, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle))
        ::dup2(nowhere, STDERR_FILENO);
    else
        err.open(stderr, QIODevice::WriteOnly);
    if (nowhere >= 0)
        ::close(nowhere);
    QTextStream out(stdout);
    QTextStream errText(&err);
    const int exitCode = telescope::runGoTo(*parse.request, lookup, place, out, errText);
    errText.flush();
    if (savedErr >= 0)
        ::dup2(savedErr, STDERR_FILENO);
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
    if (telescope::asksForGoTo(argc, argv))
        return withUsageIfRefused(runGoToCommand(argc, argv));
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
    // The stars are read on another thread while the window is made. Not
    // earlier: the read would slow Qt's own set-up more than it saves.
    auto catalogueReadAhead = std::make_unique<data::CatalogueReadAhead>(data::kCatalogueFileName);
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
        app::StarMapBase window(*settings, client, session::WindowFiles::usersOwn(),
                                std::move(catalogueReadAhead));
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
