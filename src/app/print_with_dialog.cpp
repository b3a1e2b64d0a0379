#include "app/print_with_dialog.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QMessageBox>
#include <QTextStream>

#include "info/safe_text.h"

#ifndef LUMIVEX_PRINT_MODULE_FILE
#error "LUMIVEX_PRINT_MODULE_FILE names the print module's file"
#endif

namespace lumivex::app {

QString printModulePath()
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') +
           QStringLiteral(LUMIVEX_PRINT_MODULE_FILE);
}

PrintModule loadPrintModule(const QString& path)
{
    // A loaded library stays loaded when its QLibrary goes: the printer's
    // and the dialog's code outlive the call.
    QLibrary library(path);
    if (!library.load())
        return PrintModule{nullptr, library.errorString()};
    auto entry = reinterpret_cast<PrintWithDialogEntry>(library.resolve(kPrintWithDialogEntryName));
    if (!entry)
        return PrintModule{nullptr, library.errorString()};
    return PrintModule{entry, {}};
}

PrintOutcome printWithDialog(QWidget& parent, const PrintJob& job, const QString& modulePath)
{
    const PrintModule module = loadPrintModule(modulePath);
    if (!module.entry) {
        QTextStream(stderr) << "print module: " << info::consoleSafeText(module.problem) << Qt::endl;
        QMessageBox::warning(&parent, QStringLiteral("印刷できませんでした"),
                             QStringLiteral("印刷の機能を読み込めませんでした（%1）").arg(modulePath));
        return PrintOutcome::Unavailable;
    }
    return static_cast<PrintOutcome>(module.entry(&parent, &job));
}

}  // namespace lumivex::app
