#pragma once

#include <QString>

#include "app/print_job.h"

class QWidget;

namespace lumivex::app {

// The print module's file, next to the program.
QString printModulePath();

// Shows the print dialog for `job` and prints it, loading print support on
// the first print. A module that cannot be loaded is reported in a message
// box (Unavailable); a job not sent is left to the caller to report.
PrintOutcome printWithDialog(QWidget& parent, const PrintJob& job,
                             const QString& modulePath = printModulePath());

}  // namespace lumivex::app
