/*
 * Runs exportChart against things already lying at or beside its target path. The parameterised
 * test plants one obstacle per case in a fresh temporary folder, takes a snapshot, exports onto
 * the obstacle, and expects a refusal plus an identical snapshot. Planting has to come before the
 * snapshot and the snapshot before the export, or the comparison would prove nothing. The two
 * plain tests cover exports that do write: over a regular file, and into a folder holding leftover
 * temporaries.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "charts/chart_choice.h"
#include "render/chart_export.h"
#include "render/folder_snapshot.h"
#include "render/render_fixtures.h"
#include "support/case_name.h"

namespace lumivex::render {
namespace {

using testing::bundledChartInputs;
using testing::folderSnapshot;

// What an export finds at its name. Each one stands for something the
// export must neither write through nor replace.
struct TargetCase {
    const char* name;
    const char* fileName;
    // Puts the thing at folder/fileName; an empty answer when done, else why
    // the machine does not allow it.
    QString (*plant)(const QDir& folder, const QByteArray& at);
    const char* reason;  // the words the refusal must say
};

// The link is relative, so it resolves inside the same temporary folder. There mine.txt has its
// own snapshot line with a digest, and a write through the link would change that line.
QString symlinkToOwnFile(const QDir& folder, const QByteArray& at)
{
    if (!testing::writeBytes(folder.filePath(QStringLiteral("mine.txt")), testing::goodOldBytes(4000)))
        return QStringLiteral("cannot write mine.txt");
    return ::symlink("mine.txt", at.constData()) == 0 ? QString() : QStringLiteral("symlink failed");
}

// Nothing called elsewhere.svg is made, so an export that followed the link would create it and
// add a line to the snapshot.
QString danglingSymlink(const QDir&, const QByteArray& at)
{
    return ::symlink("elsewhere.svg", at.constData()) == 0 ? QString() : QStringLiteral("symlink failed");
}

QString symlinkToFolder(const QDir& folder, const QByteArray& at)
{
    if (!folder.mkdir(QStringLiteral("inner")))
        return QStringLiteral("mkdir failed");
    return ::symlink("inner", at.constData()) == 0 ? QString() : QStringLiteral("symlink failed");
}

// Opening a FIFO just for writing normally blocks until a reader comes, so an export that opened
// this one without looking first could hang instead of failing.
QString fifo(const QDir&, const QByteArray& at)
{
    return ::mkfifo(at.constData(), 0644) == 0 ? QString() : QStringLiteral("mkfifo failed");
}

QString folderOfThatName(const QDir&, const QByteArray& at)
{
    return ::mkdir(at.constData(), 0755) == 0 ? QString() : QStringLiteral("mkdir failed");
}

// The same device as /dev/null: harmless should it ever be written.
QString nullDevice(const QDir&, const QByteArray& at)
{
    // Making a device node usually needs privileges that an ordinary account lacks, so errno's
    // text goes into the answer and ends up as the skip message.
    if (::mknod(at.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        return QStringLiteral("cannot make a device node here: ") +
               QString::fromLocal8Bit(std::strerror(errno));
    return {};
}

class RefusedTargets : public ::testing::TestWithParam<TargetCase> {};

TEST_P(RefusedTargets, AreLeftAsTheyWereWithAReason)
{
    const TargetCase& c = GetParam();
    QTemporaryDir temporary;
    const QDir folder(temporary.path());
    const QString path = folder.filePath(QString::fromUtf8(c.fileName));
    // A non-empty answer skips the case instead of failing it. The path is passed in the file
    // system's encoding because the planting functions hand it straight to POSIX calls.
    if (const QString skip = c.plant(folder, QFile::encodeName(path)); !skip.isEmpty())
        GTEST_SKIP() << skip.toStdString();
    const QStringList before = folderSnapshot(folder.path());

    const ExportOutcome outcome = exportChart(path, charts::ChartChoice::overview(), bundledChartInputs());
    EXPECT_FALSE(outcome.written);
    EXPECT_TRUE(outcome.error.contains(path)) << outcome.error.toStdString();
    EXPECT_TRUE(outcome.error.contains(QString::fromUtf8(c.reason))) << outcome.error.toStdString();
    // The snapshot includes dot files, so this also catches a temporary left behind by the refused
    // export.
    EXPECT_EQ(folderSnapshot(folder.path()), before);
}

// The three link cases expect the same word: whether the link leads to a file, to nothing or to a
// folder, the refusal must be about the link itself.
INSTANTIATE_TEST_SUITE_P(
    Targets, RefusedTargets,
    ::testing::Values(TargetCase{"SymlinkToOwnFile", "link.pdf", symlinkToOwnFile, "シンボリックリンク"},
                      TargetCase{"DanglingSymlink", "link.svg", danglingSymlink, "シンボリックリンク"},
                      TargetCase{"SymlinkToFolder", "link.png", symlinkToFolder, "シンボリックリンク"},
                      TargetCase{"Fifo", "fifo.svg", fifo, "FIFO"},
                      TargetCase{"Folder", "folder.pdf", folderOfThatName, "フォルダ"},
                      TargetCase{"DeviceNode", "null.png", nullDevice, "デバイス"}),
    lumivex::testing::CaseName{});

TEST(ExportTargets, AnOwnRegularFileIsReplacedKeepingItsPermissions)
{
    QTemporaryDir temporary;
    const QString path = QDir(temporary.path()).filePath(QStringLiteral("chart.pdf"));
    ASSERT_TRUE(testing::writeBytes(path, testing::goodOldBytes(4000)));
    // 0640 is neither the 0644 that a umask of 022 gives a new file nor the 0600 of a private
    // temporary, so a new file that did not take over the old mode would show.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    const ExportOutcome outcome = exportChart(path, charts::ChartChoice::overview(), bundledChartInputs());
    ASSERT_TRUE(outcome.written) << outcome.error.toStdString();
    // The old bytes begin with "good old file", so a PDF header proves that the content was
    // replaced.
    EXPECT_TRUE(testing::readBytes(path).startsWith("%PDF-"));
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    // The mask drops the file type bits of st_mode and keeps the permissions together with the
    // setuid, setgid and sticky bits.
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(testing::entriesOf(temporary.path()), QStringList{QStringLiteral("chart.pdf")});
}

// Made `age` seconds ago; a link itself, never what it points at.
bool makeOld(const QString& path, std::time_t age)
{
    const timespec then{std::time(nullptr) - age, 0};
    const timespec times[2] = {then, then};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

TEST(ExportTargets, AKilledExportsTemporaryIsRemovedAtTheNextWriteThere)
{
    QTemporaryDir temporary;
    const QDir folder(temporary.path());
    const QString usersFile = folder.filePath(QStringLiteral("notes.txt"));
    ASSERT_TRUE(testing::writeBytes(usersFile, testing::goodOldBytes(100)));
    const struct {
        const char* name;
        bool isLinkToUsersFile;
        std::time_t age;
        bool kept;
    } planted[] = {
        {".lumivex-1x2y3z4w5v6u.part", false, 60 * 60, false},  // kill -9 an hour ago
        {".lumivex-9a8b7c.part", false, 10, true},              // another window at work now
        {".lumivex-4q4q.part", true, 60 * 60, true},            // a link of our name: not ours
    };
    for (const auto& entry : planted) {
        const QString path = folder.filePath(QString::fromLatin1(entry.name));
        ASSERT_TRUE(entry.isLinkToUsersFile ? QFile::link(usersFile, path)
                                            : testing::writeBytes(path, testing::goodOldBytes(500)))
            << entry.name;
        // The age is set after the content, because writing would move the modification time back
        // to now.
        ASSERT_TRUE(makeOld(path, entry.age)) << entry.name;
    }
    // The link's target is aged too. A clean-up that followed the link would find an old regular
    // file there, so the link survives just when it is recognised as a link.
    ASSERT_TRUE(makeOld(usersFile, 60 * 60));

    const ExportOutcome outcome = exportChart(folder.filePath(QStringLiteral("chart.png")),
                                              charts::ChartChoice::overview(), bundledChartInputs());
    ASSERT_TRUE(outcome.written) << outcome.error.toStdString();
    QStringList expected{QStringLiteral("chart.png"), QStringLiteral("notes.txt")};
    for (const auto& entry : planted)
        if (entry.kept)
            expected << QString::fromLatin1(entry.name);
    // The expected names were gathered in planting order, so both lists are sorted before they are
    // compared.
    expected.sort();
    QStringList entries = testing::entriesOf(temporary.path());
    entries.sort();
    EXPECT_EQ(entries, expected);
    // The user's file must keep its bytes as well as its name, which rules out a change made
    // through the planted link.
    EXPECT_EQ(testing::readBytes(usersFile), testing::goodOldBytes(100));
}

}  // namespace
}  // namespace lumivex::render
