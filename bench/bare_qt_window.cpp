// The smallest Qt program that shows what the viewer shows first: one window
// of the viewer's size with one text item on a graphics scene. Its start-up
// time and memory are the floor the viewer is compared with.

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsView>

#include "app/first_paint_exit.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    lumivex::app::quitAfterFirstPaintIfAsked(app);

    QGraphicsScene scene(0, 0, 1280, 768);
    scene.addSimpleText(QStringLiteral("Hello"));
    QGraphicsView view(&scene);
    view.resize(1280, 768);
    view.show();
    return app.exec();
}
