#include <QApplication>
#include <QTextStream>
#include <cstdio>
#include <iostream>

#include "app/chart_export_actions.h"
#include "app/first_paint_exit.h"
#include "app/star_map_base.h"
#include "app/ui_fonts.h"
#include "data/settings_file.h"
#include "data/text_file.h"
#include "info/service_setup.h"
#include "render/export_command.h"

using namespace lumivex;

namespace {

constexpr const char* kSettingsFile = "conf.txt";

void reportStartupFailure(const QString& message)
{
    QTextStream(stderr) << "lumivexmenu: " << message << Qt::endl;
}

std::optional<data::SettingsValues> readSettingsFile()
{
    const data::FileRead file = data::readWholeFile(kSettingsFile);
    data::SettingsParse parsed =
        file.bytes ? data::parseSettings(*file.bytes) : data::SettingsParse{std::nullopt, file.error};
    if (!parsed.values)
        reportStartupFailure(
            QStringLiteral("%1 を読めません: %2").arg(kSettingsFile, QString::fromStdString(parsed.error)));
    return parsed.values;
}

}  // namespace

int main(int argc, char* argv[])
{
    // --export / --atlas: write charts to files, without a window or conf.txt.
    if (const std::optional<int> exitCode = render::runExportCommandIfAsked(argc, argv))
        return *exitCode;

    const std::optional<data::SettingsValues> settings = readSettingsFile();
    if (!settings)
        return 1;

    QApplication app(argc, argv);
    app::quitAfterFirstPaintIfAsked(app);
    app::installJapaneseDefaultFont();
    app::installQtJapaneseTranslations(app);  // the print and file dialogs
    std::shared_ptr<info::DescriptionClient> client =
        info::startDescriptionService(settings->mytarget, std::cout);

    try {
        app::StarMapBase window(*settings, client);
        window.show();
        return app.exec();
    } catch (const app::StartupError& failure) {
        reportStartupFailure(QString::fromStdString(failure.what()));
        return 1;
    }
}
