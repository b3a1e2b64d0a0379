/*
 * Exercises RememberedState, a store of flags and numbers kept in an INI file, against real files
 * in temporary folders. A test plants a file, or leaves it absent, builds the object on its path
 * and then looks at the values it gives, its damage note and the lines it writes to a stream
 * passed in as the console. What was saved is checked through a second object on the same path or
 * through the raw bytes. Work that could hang on a FIFO runs on a helper thread with a time limit,
 * so a regression fails the test instead of stalling the run.
 */
#include "data/remembered_state.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <future>
#include <sstream>
#include <thread>

namespace lumivex::data {
namespace {

// The part of a key before the slash becomes the INI section: view/nightMode is saved as nightMode
// under [view].
const QString kNightMode = QStringLiteral("view/nightMode");
const QString kBrightness = QStringLiteral("view/nightBrightness");

// Generous: only a blocked open or read takes longer.
constexpr std::chrono::seconds kDoesNotBlock{2};

// Hands the path back so that a call can stand inside a constructor argument. A failed open is
// recorded as a test failure but does not stop the caller. The QFile closes on return, so the
// bytes are out before anyone reads them.
QString writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
    return path;
}

QString writeFile(const QTemporaryDir& folder, const QByteArray& bytes)
{
    return writeFile(folder.filePath(QStringLiteral("window.ini")), bytes);
}

// Counts line feeds, so a message only counts once it has been ended with one.
qsizetype linesIn(const std::ostringstream& console)
{
    return QByteArray::fromStdString(console.str()).count('\n');
}

// A file that cannot be opened reads as empty; callers therefore compare with text that is not
// empty.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// `work` run on a thread of its own; false when it has not ended within
// kDoesNotBlock. A blocked thread is left behind: the test has failed.
bool endsWithoutBlocking(std::function<void()> work)
{
    // Shared with the thread, because after a time-out the thread outlives this call and may still
    // set the promise. `work` must let no exception out: on a detached thread that would end the
    // whole test program.
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> ended = done->get_future();
    std::thread([work = std::move(work), done] {
        work();
        done->set_value();
    }).detach();
    return ended.wait_for(kDoesNotBlock) == std::future_status::ready;
}

// A list nested `depth` deep as another INI writer serialises it: each level a
// list type, not null, one element.
QByteArray nestedVariantLine(int depth)
{
    // The doubled backslashes put the escapes into the file as text. A level adds 19 characters,
    // so 2000 levels make about 38,000 bytes and 30000 levels about 570,000.
    QByteArray line = "deep=@Variant(";
    for (int level = 0; level < depth; ++level)
        line += "\\0\\0\\0\\t\\0\\0\\0\\0\\x1";
    return line + "\\0\\0\\0\\x2\\0\\0\\0\\0\\x7)\n";
}

TEST(RememberedState, KeepsValuesForTheNextRun)
{
    QTemporaryDir folder;
    // The folder "sub" does not exist yet, so saving has to create it.
    const QString path = folder.filePath(QStringLiteral("sub/window.ini"));
    {
        RememberedState state(path);
        // A file that is not there yet is no damage: no note, only defaults.
        EXPECT_TRUE(state.damageNote().isEmpty());
        EXPECT_FALSE(state.flag(kNightMode));
        state.setFlag(kNightMode, true);
        state.setNumber(kBrightness, 3);
        state.setNumber(QStringLiteral("window/width"), -1500);
    }
    const RememberedState again(path);
    EXPECT_TRUE(again.flag(kNightMode));
    EXPECT_EQ(again.number(kBrightness, 0), 3);
    EXPECT_EQ(again.number(QStringLiteral("window/width"), 0), -1500);
    // Pins the exact layout: groups and keys come out in alphabetical order, not in the order they
    // were set, since nightMode was set before nightBrightness.
    EXPECT_EQ(readFile(path), "[view]\nnightBrightness=3\nnightMode=true\n\n[window]\nwidth=-1500\n");
}

TEST(RememberedState, AForgottenGroupIsGoneAtTheNextRun)
{
    QTemporaryDir folder;
    const QString path = writeFile(folder, "[window]\nx=10\nwidth=900\n[view]\nnightMode=true\n");
    // The temporary object is gone at the end of this statement, so the next one can only learn of
    // the removal from the disk.
    RememberedState(path).forgetGroup(QStringLiteral("window"));
    const RememberedState again(path);
    EXPECT_EQ(again.number(QStringLiteral("window/x"), -1), -1);
    EXPECT_EQ(again.number(QStringLiteral("window/width"), -1), -1);
    EXPECT_TRUE(again.flag(kNightMode));
}

TEST(RememberedState, OddValuesGiveTheDefault)
{
    QTemporaryDir folder;
    const RememberedState state(writeFile(folder, "[view]\nnightMode=perhaps\nnightBrightness=bright\n"));
    // Asked with both defaults, because a reader that took "perhaps" for a fixed true or false
    // would still pass one of the two.
    EXPECT_TRUE(state.flag(kNightMode, true));
    EXPECT_FALSE(state.flag(kNightMode, false));
    EXPECT_EQ(state.number(kBrightness, 2), 2);
}

TEST(RememberedState, DamagedFileMeansDefaultsAndOneNote)
{
    QTemporaryDir folder;
    // The nightMode line is well formed, yet the test expects the default: damage anywhere in this
    // text discards all of it, not just the bad lines.
    const QString path = writeFile(folder, "[view\nnightMode=true\n\"=\n");
    const RememberedState state(path);
    EXPECT_TRUE(state.damageNote().contains(path)) << state.damageNote().toStdString();
    EXPECT_FALSE(state.flag(kNightMode));
}

// Files the program did not write: each is read (or refused) at once, and
// never takes the start with it.
struct CraftedFile {
    const char* name;
    // Puts it at `path`; false when that failed.
    bool (*plant)(const QString& path);
    bool damaged;        // a note, every value its default
    bool nightModeRead;  // otherwise view/nightMode=true is there to be read
};

// The lambdas capture nothing, which is what lets them convert to the plain function pointer
// `plant`. The oversized, sparse and link entries hold nightMode=true as well, so reading false
// there proves that their content was not used.
const CraftedFile kCraftedFiles[] = {
    {"a list nested 30000 deep is too large to be ours",
     [](const QString& path) {
         return !writeFile(path, "[view]\nnightMode=true\n" + nestedVariantLine(30000)).isEmpty();
     },
     true, false},
    {"a list nested 2000 deep is text that is not a plain value, and left out",
     [](const QString& path) {
         return !writeFile(path, "[view]\nnightMode=true\n" + nestedVariantLine(2000)).isEmpty();
     },
     false, true},
    {"an earlier version's window bytes are left out",
     [](const QString& path) {
         return !writeFile(path,
                           "[view]\nnightMode=true\n[window]\ngeometry=@ByteArray(\\x1\\xd9\\xd0\\xcb)\n")
                     .isEmpty();
     },
     false, true},
    {"100 MB, sparse",
     [](const QString& path) {
         writeFile(path, "[view]\nnightMode=true\n");
         // Extends the short file with a hole that reads as zero bytes, so it starts as good
         // settings text and is refused all the same.
         return ::truncate(QFile::encodeName(path).constData(), 100LL * 1024 * 1024) == 0;
     },
     true, false},
    {"a FIFO", [](const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; },
     true, false},
    {"a folder", [](const QString& path) { return QDir().mkdir(path); }, true, false},
    {"a link to a good file",
     [](const QString& path) {
         // The target is sound and would be read under its own name; the link alone is the reason
         // for the refusal.
         const QString target = writeFile(path + QStringLiteral(".target"), "[view]\nnightMode=true\n");
         return QFile::link(target, path);
     },
     true, false},
    {"not UTF-8",
     [](const QString& path) { return !writeFile(path, "[view]\nnightMode=\xff\xfe\n").isEmpty(); }, true,
     false},
    {"CR LF line ends, comments and blank lines",
     [](const QString& path) {
         // Blanks around the equals sign are accepted here, and both ; and # start a comment.
         return !writeFile(path, "; mine\r\n\r\n[view]\r\nnightMode = true\r\n# end\r\n").isEmpty();
     },
     false, true},
};

TEST(RememberedState, CraftedFilesAreReadAtOnceOrRefused)
{
    for (const CraftedFile& crafted : kCraftedFiles) {
        // A new folder for each entry: mkfifo, mkdir and link fail when the path is already taken.
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("window.ini"));
        ASSERT_TRUE(crafted.plant(path)) << crafted.name;
        // Optional, so that the constructor can run on the helper thread while the object stays
        // usable here afterwards.
        std::optional<RememberedState> state;
        // Must be an ASSERT: after a time-out the thread may still be building `state`, and the
        // lines below would read it half made.
        ASSERT_TRUE(endsWithoutBlocking([&] { state.emplace(path); })) << crafted.name;
        EXPECT_EQ(!state->damageNote().isEmpty(), crafted.damaged) << crafted.name;
        EXPECT_EQ(state->flag(kNightMode), crafted.nightModeRead) << crafted.name;
    }
}

TEST(RememberedState, ALinkIsNeitherWrittenThroughNorReplaced)
{
    QTemporaryDir folder;
    const QString target = writeFile(folder.filePath(QStringLiteral("elsewhere.ini")), "keep me\n");
    const QString path = folder.filePath(QStringLiteral("window.ini"));
    ASSERT_TRUE(QFile::link(target, path));
    std::ostringstream console;
    {
        RememberedState state(path, console);
        state.setFlag(kNightMode, true);
        state.setNumber(kBrightness, 1);
    }
    // Changed bytes would mean a write went through the link; the next check catches a new file
    // moved over the link.
    EXPECT_EQ(readFile(target), "keep me\n");
    EXPECT_TRUE(QFileInfo(path).isSymLink());
    // Two setters were refused but one line is expected: an object reports the refusal once.
    EXPECT_EQ(linesIn(console), 1) << console.str();
    EXPECT_NE(console.str().find("シンボリックリンク"), std::string::npos) << console.str();
}

TEST(RememberedState, AFailedWriteIsSaidOnceOnTheConsole)
{
    QTemporaryDir folder;
    // A file where the folder should be: no user, root included, can write below it.
    const QString notAFolder = writeFile(folder.filePath(QStringLiteral("lumivex")), "x");
    std::ostringstream console;
    // `console` is declared before `state` so that it outlives the object writing to it.
    RememberedState state(notAFolder + QStringLiteral("/window.ini"), console);
    state.setFlag(kNightMode, true);
    state.setFlag(kNightMode, false);
    EXPECT_EQ(linesIn(console), 1) << console.str();
    EXPECT_NE(console.str().find("window.ini"), std::string::npos) << console.str();
}

TEST(RememberedState, AFifoWhereALockFileWouldBeDoesNotStopAToggle)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("window.ini"));
    // Opening a FIFO for one direction normally waits for the other end, so code that simply
    // opened window.ini.lock would hang here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path + QStringLiteral(".lock")).constData(), 0600), 0);
    RememberedState state(path);
    ASSERT_TRUE(endsWithoutBlocking([&] { state.setFlag(kNightMode, true); }));
    EXPECT_TRUE(RememberedState(path).flag(kNightMode));
}

TEST(RememberedState, AWriteLeavesOnlyTheFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("window.ini"));
    RememberedState state(path);
    state.setFlag(kNightMode, true);
    state.setNumber(kBrightness, 2);
    // Hidden entries are listed too, so a temporary file with a leading dot would show. `state` is
    // still alive, so nothing may linger until its destructor either.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("window.ini")});
}

TEST(RememberedState, TheDamageNoteShowsThePathWithoutControlCharacters)
{
    QTemporaryDir folder;
    // The name carries terminal sequences, one that sets a window title and one that turns text
    // red; a note quoting the raw path would trigger them when printed.
    const QString odd = folder.filePath(QStringLiteral("config\x1b]0;title\x07\x1b[31m"));
    ASSERT_TRUE(QDir().mkdir(odd));
    const QString path = writeFile(odd + QStringLiteral("/window.ini"), "[view\n");
    const RememberedState state(path);
    ASSERT_FALSE(state.damageNote().isEmpty());
    EXPECT_FALSE(state.damageNote().contains(QChar(0x1b))) << state.damageNote().toStdString();
    EXPECT_FALSE(state.damageNote().contains(QChar(0x07))) << state.damageNote().toStdString();
    EXPECT_TRUE(state.damageNote().contains(QStringLiteral("window.ini")));
}

}  // namespace
}  // namespace lumivex::data
