#include "data/program_module.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QFile>

#include "data/module_file_check.h"

namespace lumivex::data {

QString moduleBesideProgram(const QString& fileName)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + fileName;
}

ModuleEntry loadModuleEntry(const QString& path, const char* entryName)
{
    // Only a path from the root names one file: given a bare name, or with
    // a prefix or suffix guessed, the dynamic loader would search folders
    // (the program's haswell/ and glibc-hwcaps/ among them) and run what it
    // finds there first.
    if (!path.startsWith(u'/'))
        return ModuleEntry{nullptr, QStringLiteral("%1 はフォルダからの完全なパスではありません").arg(path)};
    if (const std::optional<QString> problem = moduleFileProblem(path))
        return ModuleEntry{nullptr, QStringLiteral("%1: %2").arg(path, *problem)};
    // Never closed: what the module made outlives the call.
    void* library = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return ModuleEntry{nullptr, QString::fromLocal8Bit(::dlerror())};
    const auto entry = reinterpret_cast<QFunctionPointer>(::dlsym(library, entryName));
    if (!entry)
        return ModuleEntry{nullptr, QString::fromLocal8Bit(::dlerror())};
    return ModuleEntry{entry, {}};
}

}  // namespace lumivex::data
