#pragma once

#include <QString>
#include <QtGlobal>
#include <utility>

namespace lumivex::data {

// Code the window does not need to open (printing, the network, INDI) lives
// in modules beside the program, loaded on first use: each library that a
// program links is loaded and bound before its first line runs.

// `fileName` in the program's own folder, from the root.
QString moduleBesideProgram(const QString& fileName);

// The entry `entryName` of the module at `path` (from the root; that one
// file only, checked first, see moduleFileProblem), or why it could not be
// loaded (for the console). A loaded module stays loaded: what it made
// outlives the call.
struct ModuleEntry {
    QFunctionPointer entry = nullptr;
    QString problem;
};
ModuleEntry loadModuleEntry(const QString& path, const char* entryName);

// One module beside the program, which tests (whose programs live
// elsewhere) may look for at another path.
class ProgramModule {
public:
    explicit ProgramModule(QString fileName) : fileName_(std::move(fileName)) {}

    QString path() const { return chosenPath_.isEmpty() ? moduleBesideProgram(fileName_) : chosenPath_; }
    void useAt(const QString& path) { chosenPath_ = path; }
    // The entry as the function it is; null when the module could not be loaded.
    template <typename Entry>
    Entry loadEntry(const char* entryName, QString& problem) const
    {
        const ModuleEntry loaded = loadModuleEntry(path(), entryName);
        problem = loaded.problem;
        return reinterpret_cast<Entry>(loaded.entry);
    }

private:
    QString fileName_;
    QString chosenPath_;
};

}  // namespace lumivex::data
