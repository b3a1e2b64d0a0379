// Writes the README's pictures of the window, as a user's presses leave it:
// the overview chart with M42 in the panel, Orion's detail chart with M42
// pressed there, tonight's sky over Tokyo on 2026-12-16 at 21:00, that
// night's highlights, and Orion's chart with night vision on.
//   make_screenshots WORKING_FOLDER OUTPUT_FOLDER
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include "app/scene_canvas.h"
#include "app/star_map_base.h"
#include "app/tonight_controls.h"
#include "app/tonight_dialog.h"
#include "app/ui_fonts.h"
#include "charts/detail_window.h"
#include "charts/overview_projection.h"

using namespace lumivex;

namespace {

bool save(QWidget& window, const QString& path)
{
    QApplication::processEvents();
    if (window.grab().save(path))
        return true;
    QTextStream(stderr) << path << " に書けません" << Qt::endl;
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc != 3) {
        QTextStream(stderr) << "使い方: make_screenshots 作業フォルダ 出力フォルダ" << Qt::endl;
        return 2;
    }
    app::installJapaneseDefaultFont();
    const QString output = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
    QDir::setCurrent(QString::fromLocal8Bit(argv[1]));

    // The pictures show Tokyo's evening whatever the zone of the machine that makes them.
    data::SettingsValues settings;
    settings.place = QStringLiteral("東京");
    settings.timezone = QStringLiteral("Asia/Tokyo");
    // A window of its own: the pictures show the designed size and the day view,
    // whatever the user's own window remembers.
    const QTemporaryDir windowFiles;
    app::StarMapBase window(settings, nullptr, session::WindowFiles::inFolder(windowFiles.path()));
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;

    // Each press lands in the middle of its marker, as a user's would.
    const auto press = [](app::SceneCanvas* canvas, QPointF point) {
        QTest::mouseClick(canvas->viewport(), Qt::LeftButton, Qt::NoModifier, canvas->mapFromScene(point));
    };
    const charts::CanvasPoint m42 = charts::projectOverview(83.8, -5.9);
    press(window.findChild<app::SceneCanvas*>(QStringLiteral("canvas")), QPointF(m42.x + 2.0, m42.y + 2.0));
    if (!save(window, output + "/overview.png"))
        return 1;

    const charts::CanvasPoint orion = charts::projectOverview(80.0, 3.0);
    press(window.findChild<app::SceneCanvas*>(QStringLiteral("canvas")),
          QPointF(orion.x + 3.5, orion.y + 3.5));
    const charts::DetailPoint m42Detail =
        charts::detailProjection(window.session().shown().detailWindow, 83.8, -5.9);
    press(window.findChild<app::SceneCanvas*>(QStringLiteral("canvasSeiza")),
          QPointF(m42Detail.x + 3.0, m42Detail.y + 3.0));
    if (!save(window, output + "/orion.png"))
        return 1;

    // Tonight's sky over Tokyo on a December evening, as the controls set it.
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("buttonPn")), Qt::LeftButton);
    window.findChild<app::TonightControls*>(QStringLiteral("tonightControls"))->toggle()->setChecked(true);
    window.findChild<app::TonightControls*>(QStringLiteral("tonightControls"))
        ->dateTime()
        ->setDateTime(QDateTime(QDate(2026, 12, 16), QTime(21, 0), Qt::UTC));
    emit window.findChild<app::TonightControls*>(QStringLiteral("tonightControls"))
        ->dateTimeChosen(QDate(2026, 12, 16), QTime(21, 0));
    if (!save(window, output + "/tonight.png"))
        return 1;

    // The night's highlights for the same evening, once computed.
    QTest::keyClick(&window, Qt::Key_J, Qt::ControlModifier);
    auto* highlights = window.findChild<app::TonightDialog*>(QStringLiteral("tonightDialog"));
    if (!highlights)
        return 1;
    if (!highlights->list()) {
        QSignalSpy shown(highlights, &app::TonightDialog::listShown);
        if (!shown.wait(60000))
            return 1;
    }
    if (!save(*highlights, output + "/tonight-list.png"))
        return 1;
    highlights->close();

    // Night vision over Orion's detail chart with M42's panel, turned off
    // again so that the next start is by day.
    auto* night = window.findChild<QAction*>(QStringLiteral("nightModeAction"));
    night->trigger();
    press(window.findChild<app::SceneCanvas*>(QStringLiteral("canvas")),
          QPointF(orion.x + 3.5, orion.y + 3.5));
    press(window.findChild<app::SceneCanvas*>(QStringLiteral("canvasSeiza")),
          QPointF(m42Detail.x + 3.0, m42Detail.y + 3.0));
    const bool saved = save(window, output + "/night.png");
    night->trigger();
    return saved ? 0 : 1;
}
