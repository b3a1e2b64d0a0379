#pragma once

#include <gtest/gtest.h>

namespace lumivex::testing {

// Makes sure a Qt application object exists for tests that run an event
// loop (network, timers): an existing one is kept, else a QCoreApplication
// is created on first use and lives until the test program ends.
void ensureApplication();

// A fixture base for tests whose members already need the application object
// (a server, a network client): it exists before they are constructed.
class WithQtApplication : public ::testing::Test {
protected:
    WithQtApplication() { ensureApplication(); }
};

}  // namespace lumivex::testing
