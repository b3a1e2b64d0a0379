// Module files the dynamic loader must never be given: a damaged module
// would be mapped past its end (SIGBUS at first touch), a FIFO would block
// the open; and the one path asked for is the only one tried.
#include "data/program_module.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <future>
#include <thread>

#include "info/description_transport.h"

namespace lumivex::data {
namespace {

// The macro has to expand to a string literal, as QStringLiteral accepts nothing else.
const QString kRealModule = QStringLiteral(LUMIVEX_NETWORK_MODULE_PATH);
constexpr const char* kEntry = info::kMakeDescriptionTransportEntryName;

// An unreadable module gives an empty array, which the truncation and one-path tests catch by
// asserting on its size before using it.
QByteArray realModuleBytes()
{
    QFile file(kRealModule);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A short write counts as failure. Empty input succeeds, since 0 bytes written equals size 0. The
// file is closed on return, so a load that follows sees all the bytes.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Whether anything from `folder` is mapped into this process.
bool anythingMappedFrom(const QString& folder)
{
    // If the map cannot be read the answer is true, so the callers' EXPECT_FALSE fails instead of
    // passing unchecked.
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return true;
    return maps.readAll().contains(QFile::encodeName(folder));
}

// The load on a thread of its own; nothing when it has not ended within a
// generous 2 s (only a blocked open takes that long).
std::optional<ModuleEntry> loadWithoutBlocking(const QString& path)
{
    // Shared with the thread, which may outlive this call when the load blocks; a promise on this
    // stack would be gone by then. The future of std::async would not do either, as its destructor
    // waits for the thread to end.
    auto loaded = std::make_shared<std::promise<ModuleEntry>>();
    std::future<ModuleEntry> answer = loaded->get_future();
    std::thread([path, loaded] { loaded->set_value(loadModuleEntry(path, kEntry)); }).detach();
    if (answer.wait_for(std::chrono::seconds(2)) != std::future_status::ready)
        return std::nullopt;
    return answer.get();
}

TEST(ProgramModule, TheRealModuleLoads)
{
    // The control for the other tests: a loader that refused everything would pass them but fail
    // here.
    const ModuleEntry loaded = loadModuleEntry(kRealModule, kEntry);
    EXPECT_NE(loaded.entry, nullptr) << loaded.problem.toStdString();
}

TEST(ProgramModule, TruncatedCopiesAreRefusedBeforeLoading)
{
    const QByteArray whole = realModuleBytes();
    // Keeps the fixed cuts real: with more than 65536 bytes, 8 KB is well short of the whole and
    // half is over 32 KB. An unreadable module stops here too.
    ASSERT_GT(whole.size(), 64 * 1024);
    // Sizes run from nothing to almost everything. For a module of 100000 bytes the last two are
    // 50000 and 99999; the latter leaves the start of the file untouched, so a look at the header
    // alone cannot tell it from a whole one.
    const struct {
        const char* name;
        qsizetype size;
    } cuts[] = {
        {"empty", 0},       {"10 bytes", 10},           {"the file header only", 64},
        {"8 KB", 8 * 1024}, {"half", whole.size() / 2}, {"one byte short", whole.size() - 1},
    };
    for (const auto& cut : cuts) {
        // A new folder for each cut, so the mapping check below speaks of this copy alone.
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("lumivex-network.so"));
        ASSERT_TRUE(writeFile(path, whole.left(cut.size))) << cut.name;
        const ModuleEntry loaded = loadModuleEntry(path, kEntry);
        EXPECT_EQ(loaded.entry, nullptr) << cut.name;
        EXPECT_TRUE(loaded.problem.contains(path)) << cut.name << ": " << loaded.problem.toStdString();
        // A null entry alone would not show this: a module could be mapped, fail later and stay
        // mapped.
        EXPECT_FALSE(anythingMappedFrom(folder.path())) << cut.name;
    }
}

TEST(ProgramModule, WhatIsNotAModuleFileIsRefusedWithoutBlocking)
{
    const struct {
        const char* name;
        bool (*plant)(const QString& path);
    } things[] = {
        {"a FIFO",
         [](const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }},
        {"a folder", [](const QString& path) { return QDir().mkdir(path); }},
        {"a shell script", [](const QString& path) { return writeFile(path, "#!/bin/sh\necho hello\n"); }},
        {"an ELF header that promises more than there is",
         [](const QString& path) {
             // 8192 bytes in all: the module's real first 4096, whose headers describe the full
             // file, then zeros.
             return writeFile(path, realModuleBytes().left(4096) + QByteArray(4096, '\0'));
         }},
        {"missing", [](const QString&) { return true; }},
    };
    for (const auto& thing : things) {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("lumivex-network.so"));
        ASSERT_TRUE(thing.plant(path)) << thing.name;
        const std::optional<ModuleEntry> loaded = loadWithoutBlocking(path);
        // Must be an ASSERT, since the lines below dereference the result.
        ASSERT_TRUE(loaded) << thing.name << " blocked the load";
        EXPECT_EQ(loaded->entry, nullptr) << thing.name;
        EXPECT_FALSE(loaded->problem.isEmpty()) << thing.name;
    }
}

TEST(ProgramModule, OnlyTheOnePathAskedForIsTried)
{
    // The planted copies are whole, so a loader that strayed to one of them could succeed and be
    // noticed.
    const QByteArray whole = realModuleBytes();
    ASSERT_FALSE(whole.isEmpty());
    QTemporaryDir folder;
    const QDir dir(folder.path());
    // Where a searching loader or a guessing library loader would look.
    const QStringList planted = {QStringLiteral("haswell/lumivex-network.so"),
                                 QStringLiteral("glibc-hwcaps/x86-64-v3/lumivex-network.so"),
                                 QStringLiteral("x86_64/lumivex-network.so"),
                                 QStringLiteral("lumivex-network.so.so"),
                                 QStringLiteral("liblumivex-network.so")};
    for (const QString& name : planted) {
        // Creates the parent folders; for a name without a subfolder that is the existing folder,
        // which mkpath accepts.
        ASSERT_TRUE(dir.mkpath(QFileInfo(dir.filePath(name)).path()));
        ASSERT_TRUE(writeFile(dir.filePath(name), whole)) << name.toStdString();
    }
    // Nothing was planted at this exact path, so an entry could only come from one of the
    // neighbours.
    const ModuleEntry loaded = loadModuleEntry(dir.filePath(QStringLiteral("lumivex-network.so")), kEntry);
    EXPECT_EQ(loaded.entry, nullptr);
    EXPECT_FALSE(anythingMappedFrom(folder.path()));

    // Nor a bare or relative name, which the loader would search for.
    const QString previous = QDir::currentPath();
    // Both relative names now lead to existing whole modules, so absence cannot explain a refusal.
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    for (const QString& relative :
         {QStringLiteral("lumivex-network.so.so"), QStringLiteral("./haswell/lumivex-network.so")})
        EXPECT_EQ(loadModuleEntry(relative, kEntry).entry, nullptr) << relative.toStdString();
    // The current folder belongs to the whole process, so it is put back for later tests. The loop
    // uses EXPECT, not ASSERT, so a failure there still reaches this line.
    QDir::setCurrent(previous);
    EXPECT_FALSE(anythingMappedFrom(folder.path()));
}

}  // namespace
}  // namespace lumivex::data
