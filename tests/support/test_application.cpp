/*
 * Gives the test program one Qt application object and a polling loop that pumps events until a
 * condition holds.
 */
#include "support/test_application.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace lumivex::testing {

void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    // QCoreApplication keeps references to argc and argv, so both must live as long as it does.
    static int argc = 1;
    static char name[] = "lumivex_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
}

bool processEventsUntil(const std::function<bool()>& done, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // A condition already true succeeds even with a timeout of 0.
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

}  // namespace lumivex::testing
