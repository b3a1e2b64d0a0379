/*
 * Plants real files in a temporary folder and checks which of them the sweep for leftovers
 * deletes. The first test ages a table of entries, sweeps once, then compares both the returned
 * count and what is still on disk with the table. The second creates fresh temporaries and checks
 * that their names are recognised and that a sweep spares them. Both tests pass the folder as an
 * open descriptor, not as a path.
 */
#include "data/own_temporaries.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <ctime>

namespace lumivex::data {
namespace {

constexpr std::time_t kHour = 60 * 60;

enum class Kind { File, LinkToFile, Folder };

struct Entry {
    const char* name;
    Kind kind;
    std::time_t age;  // seconds since last modified
    bool removed;
};

// Modified `age` seconds ago; a link itself, not what it points at.
bool setAge(int folderFd, const char* name, std::time_t age)
{
    const timespec then{std::time(nullptr) - age, 0};
    // Access time comes first, modification time second. Without AT_SYMLINK_NOFOLLOW the link's
    // row would age its target and leave the link fresh, so its age alone could spare it.
    const timespec times[2] = {then, then};
    return ::utimensat(folderFd, name, times, AT_SYMLINK_NOFOLLOW) == 0;
}

TEST(OwnTemporaries, OnlyOurOwnAbandonedFilesAreRemoved)
{
    // The rows place the age limit between 60 s (kept) and 16 * 60 = 960 s (removed). Old entries
    // that stay differ from a removable one in type or name: the middle part passes with 1 or 12
    // characters, but not with 0, 14 or a capital.
    const Entry entries[] = {
        {".lumivex-3k9zq1x0c2ab.part", Kind::File, kHour, true},
        {".lumivex-0.part", Kind::File, 16 * 60, true},
        {".lumivex-5f0a1b2c.part", Kind::File, 60, false},  // another window writing now
        {".lumivex-7h2k.part", Kind::LinkToFile, kHour, false},
        {".lumivex-9x.part", Kind::Folder, kHour, false},
        {".lumivex-notes.txt", Kind::File, kHour, false},
        {".lumivex-Upper.part", Kind::File, kHour, false},
        {".lumivex-.part", Kind::File, kHour, false},
        {".lumivex-12345678901234.part", Kind::File, kHour, false},
        {"lumivex-3k9z.part", Kind::File, kHour, false},
        {"chart.pdf", Kind::File, kHour, false},
    };
    QTemporaryDir temporary;
    const QDir folder(temporary.path());
    const QString linkTarget = folder.filePath(QStringLiteral("target.txt"));
    {
        QFile target(linkTarget);
        ASSERT_TRUE(target.open(QIODevice::WriteOnly));
        target.write("the user's");
    }
    const int folderFd =
        ::open(QFile::encodeName(folder.path()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folderFd, 0);
    for (const Entry& entry : entries) {
        const QString path = folder.filePath(QString::fromLatin1(entry.name));
        switch (entry.kind) {
        case Kind::File: {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << entry.name;
            file.write("half a chart");
            break;
        }
        case Kind::LinkToFile: ASSERT_TRUE(QFile::link(linkTarget, path)) << entry.name; break;
        case Kind::Folder: ASSERT_TRUE(folder.mkdir(QString::fromLatin1(entry.name))) << entry.name; break;
        }
        // Set after the file has been closed, because flushing the write would make it new again.
        ASSERT_TRUE(setAge(folderFd, entry.name, entry.age)) << entry.name;
    }
    // Old as well, so that freshness cannot hide a sweep that follows the link.
    ASSERT_TRUE(setAge(folderFd, "target.txt", kHour));

    int expectedRemoved = 0;
    for (const Entry& entry : entries)
        expectedRemoved += entry.removed ? 1 : 0;
    EXPECT_EQ(removeAbandonedTemporaries(folderFd), expectedRemoved);
    ::close(folderFd);

    for (const Entry& entry : entries) {
        struct stat info {};
        // lstat sees the link itself, so a lost target would not make it look removed.
        const bool there =
            ::lstat(QFile::encodeName(folder.filePath(QString::fromLatin1(entry.name))).constData(), &info) ==
            0;
        EXPECT_EQ(there, !entry.removed) << entry.name;
    }
    QFile target(linkTarget);
    ASSERT_TRUE(target.open(QIODevice::ReadOnly));
    EXPECT_EQ(target.readAll(), "the user's");
}

TEST(OwnTemporaries, EveryNameMadeIsRecognisedAsOurs)
{
    QTemporaryDir temporary;
    const int folderFd =
        ::open(QFile::encodeName(temporary.path()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folderFd, 0);
    // Nothing is deleted between rounds, so later sweeps also meet the earlier files.
    for (int made = 0; made < 50; ++made) {
        const OwnTemporary own = createOwnTemporary(folderFd);
        ASSERT_GE(own.fd, 0) << own.error;
        ::close(own.fd);
        EXPECT_TRUE(isOwnTemporaryName(own.name.toStdString())) << own.name.constData();
        // Fresh: kept, since its writer may be at work.
        EXPECT_EQ(removeAbandonedTemporaries(folderFd), 0);
    }
    ::close(folderFd);
}

}  // namespace
}  // namespace lumivex::data
