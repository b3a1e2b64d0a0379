/*
 * Loads the print module from its path, finds its entry by name and hands the job over. If no
 * entry is found, the problem goes to stderr and the user sees a message box with the path.
 */
#include "app/print_with_dialog.h"

#include <QMessageBox>
#include <QTextStream>

#include "data/program_module.h"
#include "info/safe_text.h"

#ifndef LUMIVEX_PRINT_MODULE_FILE
#error "LUMIVEX_PRINT_MODULE_FILE names the print module's file"
#endif

namespace lumivex::app {

QString printModulePath()
{
    return data::moduleBesideProgram(QStringLiteral(LUMIVEX_PRINT_MODULE_FILE));
}

PrintOutcome printWithDialog(QWidget& parent, const PrintJob& job, const QString& modulePath)
{
    const data::ModuleEntry module = data::loadModuleEntry(modulePath, kPrintWithDialogEntryName);
    if (!module.entry) {
        QTextStream(stderr) << "print module: " << info::consoleSafeText(module.problem) << Qt::endl;
        QMessageBox::warning(&parent, QStringLiteral("印刷できませんでした"),
                             QStringLiteral("印刷の機能を読み込めませんでした（%1）").arg(modulePath));
        return PrintOutcome::Unavailable;
    }
    // The cast must match the exported function's signature, which the compiler cannot check; the
    // int it returns is a PrintOutcome value.
    const auto printWith = reinterpret_cast<PrintWithDialogEntry>(module.entry);
    return static_cast<PrintOutcome>(printWith(&parent, &job));
}

}  // namespace lumivex::app
