#include "app/after_first_paint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

namespace lumivex::app {
namespace {

// A moment after the frame is on the screen, before any hand can click.
constexpr int kAfterFirstFrameMs = 30;

class AfterFirstPaint final : public QObject {
public:
    AfterFirstPaint(QWidget& window, std::function<void()> work)
        : QObject(&window), window_(window), work_(std::move(work))
    {
        // Whichever of the window's widgets is painted first: all of them are, in one pass.
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Paint && widget && widget->window() == &window_) {
            QCoreApplication::instance()->removeEventFilter(this);
            QTimer::singleShot(kAfterFirstFrameMs, this, [this] {
                work_();
                deleteLater();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget& window_;
    std::function<void()> work_;
};

}  // namespace

void runAfterFirstPaint(QWidget& window, std::function<void()> work)
{
    new AfterFirstPaint(window, std::move(work));
}

}  // namespace lumivex::app
