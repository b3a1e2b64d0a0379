#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTextStream>
#include <QTranslator>
#include <cstdio>
#include <iostream>

#include "app/first_paint_exit.h"
#include "app/star_map_base.h"
#include "app/ui_fonts.h"
#include "data/settings_file.h"
#include "data/text_file.h"
#include "info/service_setup.h"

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
    const std::optional<data::SettingsValues> settings = readSettingsFile();
    if (!settings)
        return 1;

    QApplication app(argc, argv);
    // Qt's own messages (network failures and the like) in Japanese too.
    QTranslator qtMessages;
    if (qtMessages.load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtMessages);
    app::quitAfterFirstPaintIfAsked(app);
    app::installJapaneseDefaultFont();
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
