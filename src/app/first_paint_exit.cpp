#include "app/first_paint_exit.h"

#include <QCoreApplication>
#include <QEvent>

namespace lumivex::app {
namespace {

class FirstPaintExit final : public QObject {
public:
    explicit FirstPaintExit(QCoreApplication& app) : QObject(&app), app_(app) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            // Every widget of the window is painted and flushed in one pass;
            // a queued quit runs once that pass is over.
            app_.removeEventFilter(this);
            QMetaObject::invokeMethod(&app_, &QCoreApplication::quit, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QCoreApplication& app_;
};

}  // namespace

void quitAfterFirstPaintIfAsked(QCoreApplication& app)
{
    if (qgetenv("LUMIVEX_EXIT_AFTER_FIRST_PAINT") != "1")
        return;
    app.installEventFilter(new FirstPaintExit(app));
}

}  // namespace lumivex::app
