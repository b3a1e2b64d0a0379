// The smallest Qt program that shows what the viewer shows first: one window
// of the viewer's size with one text item on a graphics scene. Its start-up
// time and memory are the floor the viewer is compared with.
//
// With the argument "ja" the text is Japanese, in the viewer's Japanese font:
// the floor of any program that shows Japanese (the font's own pages and set-up).

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <cstring>

#include "app/first_paint_exit.h"
#include "app/ui_fonts.h"

int main(int argc, char* argv[])
{
    const bool japanese = argc > 1 && std::strcmp(argv[1], "ja") == 0;
    QApplication app(argc, argv);
    lumivex::app::quitAfterFirstPaintIfAsked(app);

    if (japanese)
        lumivex::app::installJapaneseDefaultFont();
    QGraphicsScene scene(0, 0, 1280, 768);
    scene.addSimpleText(japanese ? QStringLiteral("北天の星図") : QStringLiteral("Hello"));
    QGraphicsView view(&scene);
    view.resize(1280, 768);
    view.show();
    return app.exec();
}
