// Prints where the window's widgets and a few markers lie, in window
// pixels, so the Xvfb test can click the real program at the right places.
// Layout depends only on fonts and DPI, which the test fixes for both runs.
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>

#include "app/panel_text_view.h"
#include "app/scene_canvas.h"
#include "app/star_map_base.h"
#include "app/ui_fonts.h"
#include "charts/detail_window.h"
#include "charts/overview_projection.h"
#include "support/offscreen_desk.h"

using namespace lumivex;

namespace {

QTextStream out(stdout);

void printPoint(const char* name, const QWidget* window, const QWidget* widget, QPointF local)
{
    const QPoint at = widget->mapTo(window, local.toPoint());
    out << name << ' ' << at.x() << ' ' << at.y() << '\n';
}

void printCanvasPoint(const char* name, const QWidget* window, app::SceneCanvas* canvas, double x, double y)
{
    printPoint(name, window, canvas->viewport(), canvas->mapFromScene(QPointF(x, y)));
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The Xvfb screen is larger than the window; so must the probe's be, or
    // the window would fit itself to the offscreen platform's small one.
    const QTemporaryDir screenFolder;
    lumivex::testing::useLargeOffscreenScreen(screenFolder);
    QApplication app(argc, argv);
    app::installJapaneseDefaultFont();
    if (argc > 1)
        QDir::setCurrent(QString::fromLocal8Bit(argv[1]));

    // Its own files, so that the probe opens at the designed size and place.
    const QTemporaryDir windowFiles;
    app::StarMapBase window(data::SettingsValues{}, nullptr,
                            session::WindowFiles::inFolder(windowFiles.path()));
    window.show();
    QApplication::processEvents();

    const charts::CanvasPoint orion = charts::projectOverview(80.0, 3.0);
    const charts::CanvasPoint m42 = charts::projectOverview(83.8, -5.9);
    printCanvasPoint("orion", &window, window.findChild<app::SceneCanvas*>(QStringLiteral("canvas")),
                     orion.x + 4.5, orion.y + 4.5);
    printCanvasPoint("m42overview", &window, window.findChild<app::SceneCanvas*>(QStringLiteral("canvas")),
                     m42.x + 2.5, m42.y + 2.5);
    printCanvasPoint("overviewprobe", &window, window.findChild<app::SceneCanvas*>(QStringLiteral("canvas")),
                     75, 700);
    printPoint("buttonPn", &window, window.findChild<QPushButton*>(QStringLiteral("buttonPn")),
               window.findChild<QPushButton*>(QStringLiteral("buttonPn"))->rect().center());
    printPoint("buttonx", &window, window.findChild<QPushButton*>(QStringLiteral("buttonx")),
               window.findChild<QPushButton*>(QStringLiteral("buttonx"))->rect().center());
    printPoint("canvasM", &window, window.findChild<app::SceneCanvas*>(QStringLiteral("canvasM")),
               QPointF(85, 85));
    printPoint("textM", &window, window.findChild<app::PanelTextView*>(QStringLiteral("textM")),
               QPointF(20, 10));

    window.seiza_def(80.0, 3);
    QApplication::processEvents();
    const charts::DetailPoint m42Detail =
        charts::detailProjection(window.session().shown().detailWindow, 83.8, -5.9);
    printCanvasPoint("m42detail", &window, window.findChild<app::SceneCanvas*>(QStringLiteral("canvasSeiza")),
                     m42Detail.x + 3.5, m42Detail.y + 3.5);
    printCanvasPoint("detailprobe", &window,
                     window.findChild<app::SceneCanvas*>(QStringLiteral("canvasSeiza")), 75, 700);
    // The taller detail legend moves the left column.
    printPoint("buttonPnDetail", &window, window.findChild<QPushButton*>(QStringLiteral("buttonPn")),
               window.findChild<QPushButton*>(QStringLiteral("buttonPn"))->rect().center());
    out.flush();
    return 0;
}
