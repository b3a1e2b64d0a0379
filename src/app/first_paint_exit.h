#pragma once

class QCoreApplication;

namespace lumivex::app {

// With LUMIVEX_EXIT_AFTER_FIRST_PAINT=1 in the environment, the application
// quits as soon as its first frame has been painted, so that start-up can be
// timed from the outside. Without it, nothing is installed.
void quitAfterFirstPaintIfAsked(QCoreApplication& app);

}  // namespace lumivex::app
