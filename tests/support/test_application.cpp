#include "support/test_application.h"

#include <QCoreApplication>

namespace lumivex::testing {

void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "lumivex_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
}

}  // namespace lumivex::testing
