// The print module: the only code of the program that uses Qt's print
// support, loaded when the user first prints (see app/print_with_dialog.h).

#include <QPrintDialog>
#include <QPrinter>
#include <QtGlobal>

#include "app/print_job.h"

extern "C" Q_DECL_EXPORT int lumivexPrintWithDialog(QWidget* parent, const lumivex::app::PrintJob* job)
{
    using lumivex::app::PrintOutcome;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(job->pageLayout);
    printer.setDocName(job->documentName);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(job->dialogTitle);
    if (dialog.exec() != QDialog::Accepted)
        return static_cast<int>(PrintOutcome::Cancelled);
    return static_cast<int>(job->paintPages(printer) ? PrintOutcome::Printed : PrintOutcome::NotSent);
}
