/*
 * Decides from file metadata alone how the answers file may be used, and creates it when it is
 * missing. The check looks at the companion files first, then at the file itself, and one problem
 * anywhere refuses the whole set. Creation reports only whether a file could be put there, so the
 * caller must run the check again before opening it.
 */
#include "info/answer_file_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include <QDir>
#include <QFile>

namespace lumivex::info {
namespace {

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Why what lstat found at `path` is not a file this program may open; nothing when it may.
std::optional<QString> problemWith(const QString& path, const struct stat& status)
{
    // This test can only succeed because the status comes from lstat; stat would describe the
    // link's target instead.
    if (S_ISLNK(status.st_mode))
        return QStringLiteral("%1 はシンボリックリンクです").arg(shown(path));
    if (S_ISDIR(status.st_mode))
        return QStringLiteral("%1 はフォルダです").arg(shown(path));
    if (!S_ISREG(status.st_mode))
        return QStringLiteral("%1 は普通のファイルではありません (デバイスや FIFO など)").arg(shown(path));
    if (status.st_uid != ::geteuid())
        return QStringLiteral("%1 は別のユーザーのファイルです").arg(shown(path));
    return std::nullopt;
}

}  // namespace

AnswerFileCheck checkAnswersFile(const QString& path)
{
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const QString companion = path + QLatin1String(suffix);
        struct stat status {};
        if (::lstat(QFile::encodeName(companion).constData(), &status) != 0)
            continue;  // absent, as it mostly is
        if (const std::optional<QString> problem = problemWith(companion, status))
            return {AnswerFileCheck::Use::Refuse, *problem};
    }
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (::lstat(name.constData(), &status) != 0) {
        // Saved at once, since later calls may overwrite errno.
        const int error = errno;
        if (error == ENOENT)
            return {AnswerFileCheck::Use::CreateNew, {}};
        return {AnswerFileCheck::Use::Refuse,
                QStringLiteral("%1 を調べられません: %2").arg(shown(path), systemError(error))};
    }
    if (const std::optional<QString> problem = problemWith(path, status))
        return {AnswerFileCheck::Use::Refuse, *problem};
    // The owner's write bit, not access(): for root access() allows every write.
    if ((status.st_mode & S_IWUSR) == 0)
        return {AnswerFileCheck::Use::ReadOnly, {}};
    // Mode 0644 has the owner's write bit 0200 and ends here; 0444 lacks it and is read-only.
    return {AnswerFileCheck::Use::ReadWrite, {}};
}

std::optional<QString> createAnswersFile(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    // O_EXCL makes the test for existence and the creation one step, so an existing file is never
    // opened or emptied. The mode gives read and write to the owner alone.
    const int fd =
        ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd >= 0) {
        ::close(fd);
        return std::nullopt;
    }
    const int error = errno;
    // Something is already there, which counts as success here; the next check judges what it is.
    if (error == EEXIST)
        return std::nullopt;
    return QStringLiteral("%1 を作れません: %2").arg(shown(path), systemError(error));
}

}  // namespace lumivex::info
