#pragma once

#include <QPageLayout>
#include <QString>
#include <functional>

class QPagedPaintDevice;
class QWidget;

namespace lumivex::app {

// Something to print: what the print dialog starts from, and how its pages
// are painted on the printer chosen there.
struct PrintJob {
    QString dialogTitle;     // 「星図を印刷」
    QPageLayout pageLayout;  // paper, orientation and margins the dialog starts from
    QString documentName;    // the job's name in the printer's queue
    // False: the pages could not be sent.
    std::function<bool(QPagedPaintDevice& printer)> paintPages;
};

enum class PrintOutcome { Printed, Cancelled, NotSent, Unavailable };

// Print support is Qt's largest library the window does not need to open, so
// the print dialog lives in a module of its own, loaded on the first print.
// Its one entry shows the dialog for `job` and prints it; it returns a
// PrintOutcome as an int.
using PrintWithDialogEntry = int (*)(QWidget* parent, const PrintJob* job);
inline constexpr const char* kPrintWithDialogEntryName = "lumivexPrintWithDialog";

}  // namespace lumivex::app
