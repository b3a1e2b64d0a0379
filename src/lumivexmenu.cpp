#include <QApplication>
#include <QTextStream>
#include <cstdio>
#include <iostream>

#include "app/first_paint_exit.h"
#include "app/settings_file.h"
#include "app/star_map_base.h"
#include "app/ui_fonts.h"
#include "data/text_file.h"
#include "info/service_setup.h"

using namespace lumivex;

namespace {

constexpr const char* kSettingsFile = "conf.txt";

void reportStartupFailure(const QString& message)
{
    QTextStream(stderr) << "lumivexmenu: " << message << Qt::endl;
}

std::optional<SettingsValues> readSettingsFile()
{
    const FileRead file = readWholeFile(kSettingsFile);
    SettingsParse parsed = file.bytes ? parseSettings(*file.bytes) : SettingsParse{std::nullopt, file.error};
    if (!parsed.values)
        reportStartupFailure(
            QStringLiteral("%1 を読めません: %2").arg(kSettingsFile, QString::fromStdString(parsed.error)));
    return parsed.values;
}

}  // namespace

int main(int argc, char* argv[])
{
    const std::optional<SettingsValues> settings = readSettingsFile();
    if (!settings)
        return 1;

    QApplication app(argc, argv);
    quitAfterFirstPaintIfAsked(app);
    installJapaneseDefaultFont();
    std::shared_ptr<DescriptionClient> client = startDescriptionService(settings->mytarget, std::cout);

    try {
        StarMapBase window(*settings, client);
        window.show();
        return app.exec();
    } catch (const StartupError& failure) {
        reportStartupFailure(QString::fromStdString(failure.what()));
        return 1;
    }
}
