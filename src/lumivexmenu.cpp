#include <QApplication>
#include <QTextStream>
#include <cstdio>
#include <exception>
#include <iostream>
#include <new>

#include "app/first_paint_exit.h"
#include "app/star_map_base.h"
#include "app/ui_fonts.h"
#include "data/settings_file.h"
#include "data/text_file.h"
#include "info/safe_text.h"
#include "info/service_setup.h"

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

int run(int argc, char* argv[])
{
    const std::optional<data::SettingsValues> settings = readSettingsFile();
    if (!settings)
        return 1;

    QApplication app(argc, argv);
    app::quitAfterFirstPaintIfAsked(app);
    app::installJapaneseDefaultFont();
    info::DescriptionServiceStart service = info::startDescriptionService(settings->mytarget, std::cout);
    if (service.dotenvProblem) {
        reportStartupFailure(
            QStringLiteral("%1 を読めません: %2").arg(info::kDotenvFile, *service.dotenvProblem));
        return 1;
    }
    std::shared_ptr<info::DescriptionClient> client = std::move(service.client);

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
