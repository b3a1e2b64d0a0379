/*
 * Writes a screen description for Qt's offscreen platform and points the environment at it, which
 * has to happen before the application object is created.
 */
#include "support/offscreen_desk.h"

#include <QFile>

namespace lumivex::testing {

void useLargeOffscreenScreen(const QTemporaryDir& folder)
{
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen" || !folder.isValid())
        return;
    const QString config = folder.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(R"({"screens": [{"name": "desk", "x": 0, "y": 0, "width": 3840, "height": 2160,
                   "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    // The value is no longer plain "offscreen", so a second call changes nothing.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
}

}  // namespace lumivex::testing
