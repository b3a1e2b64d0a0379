#include "telescope/indi_module.h"

#include <QCoreApplication>
#include <QLibrary>

#ifndef LUMIVEX_INDI_MODULE_FILE
#error "LUMIVEX_INDI_MODULE_FILE names the INDI module's file"
#endif

namespace lumivex::telescope {
namespace {

QString& chosenModulePath()
{
    static QString path;
    return path;
}

}  // namespace

QString indiModulePath()
{
    if (!chosenModulePath().isEmpty())
        return chosenModulePath();
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') +
           QStringLiteral(LUMIVEX_INDI_MODULE_FILE);
}

void useIndiModuleAt(const QString& path)
{
    chosenModulePath() = path;
}

IndiModule loadIndiModule()
{
    // A loaded library stays loaded when its QLibrary goes: the clients it
    // made outlive the call.
    QLibrary library(indiModulePath());
    if (!library.load())
        return IndiModule{nullptr, library.errorString()};
    auto entry = reinterpret_cast<MakeIndiBridgeEntry>(library.resolve(kMakeIndiBridgeEntryName));
    if (!entry)
        return IndiModule{nullptr, library.errorString()};
    return IndiModule{entry, {}};
}

}  // namespace lumivex::telescope
