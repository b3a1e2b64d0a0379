/*
 * Turns a folder's content into lines of text that can be compared, and supplies small helpers for
 * writing and reading test files. folderSnapshot lists the entries in name order and has
 * describe() classify each one. It looks one level deep: an inner folder is told by its entries'
 * names, not by their content.
 */
#include "render/folder_snapshot.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

namespace lumivex::render::testing {
namespace {

// The kind is settled from lstat before anything is opened, and just regular files are read:
// opening a FIFO for reading would wait for a writer.
QString describe(const QString& path)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return QStringLiteral("unreadable");
    if (S_ISLNK(status.st_mode)) {
        char target[4096] = {};
        // readlink adds no terminator, so the returned length marks the end; a failure gives an
        // empty target.
        const ssize_t length = ::readlink(QFile::encodeName(path).constData(), target, sizeof target - 1);
        return QStringLiteral("link -> ") + QString::fromUtf8(target, length < 0 ? 0 : length);
    }
    if (S_ISDIR(status.st_mode))
        return QStringLiteral("folder of %1")
            .arg(QDir(path)
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                     .join(u'|'));
    if (S_ISFIFO(status.st_mode))
        return QStringLiteral("fifo");
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
        return QStringLiteral("device %1").arg(status.st_rdev);
    if (S_ISREG(status.st_mode))
        return QStringLiteral("file mode %1 sha1 %2")
            .arg(status.st_mode & 07777, 0, 8)
            .arg(QString::fromLatin1(
                QCryptographicHash::hash(readBytes(path), QCryptographicHash::Sha1).toHex()));
    return QStringLiteral("other");
}

}  // namespace

QStringList folderSnapshot(const QString& folder)
{
    QStringList lines;
    const QDir dir(folder);
    // Without QDir::System the list would leave out FIFOs, devices and broken links.
    for (const QString& name :
         dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name))
        lines << name + QStringLiteral(": ") + describe(dir.filePath(name));
    return lines;
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // The flush makes a write error in QFile's buffer count in the result, instead of going
    // unnoticed when the file closes.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QByteArray goodOldBytes(int size)
{
    QByteArray bytes;
    // Each of the first ten lines has 22 bytes, so a size of 100 takes five lines, 110 bytes, and
    // is then cut to 100.
    for (int i = 0; bytes.size() < size; ++i)
        bytes += "good old file, line " + QByteArray::number(i) + '\n';
    bytes.truncate(size);
    return bytes;
}

}  // namespace lumivex::render::testing
