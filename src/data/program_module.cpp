#include "data/program_module.h"

#include <QCoreApplication>
#include <QLibrary>

namespace lumivex::data {

QString moduleBesideProgram(const QString& fileName)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + fileName;
}

ModuleEntry loadModuleEntry(const QString& path, const char* entryName)
{
    // A library stays loaded when its QLibrary goes, unless unload() is called.
    QLibrary library(path);
    if (!library.load())
        return ModuleEntry{nullptr, library.errorString()};
    const QFunctionPointer entry = library.resolve(entryName);
    if (!entry)
        return ModuleEntry{nullptr, library.errorString()};
    return ModuleEntry{entry, {}};
}

}  // namespace lumivex::data
