#pragma once

#include <gtest/gtest.h>

#include <functional>

namespace lumivex::testing {

// Makes sure a Qt application object exists for tests that run an event
// loop (network, timers): an existing one is kept, else a QCoreApplication
// is created on first use and lives until the test program ends.
void ensureApplication();

// Runs the event loop until `done` says so, or `timeoutMs` has passed (false).
bool processEventsUntil(const std::function<bool()>& done, int timeoutMs);

// A fixture base for tests whose members already need the application object
// (a server, a network client): it exists before they are constructed.
class WithQtApplication : public ::testing::Test {
protected:
    WithQtApplication() { ensureApplication(); }
};

}  // namespace lumivex::testing
