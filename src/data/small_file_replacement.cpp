/*
 * Replaces a small file by filling a temporary beside it and renaming that over the old name.
 * replaceSmallFile opens the folder once and does the later steps relative to that descriptor, so
 * they stay in the same folder even if its path changes meanwhile. Failures travel as errno values
 * until reasonOf turns them into the Japanese text that is returned.
 */
#include "data/small_file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <utility>

#include "data/own_temporaries.h"
#include "data/regular_file.h"

namespace lumivex::data {
namespace {

QString reasonOf(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT: return QStringLiteral("ディスクに空きがありません");
    case EACCES:
    case EPERM: return QStringLiteral("書き込む権限がありません");
    case EROFS: return QStringLiteral("読み取り専用のファイルシステムです");
    default:
        return QStringLiteral("書き込みに失敗しました (%1)")
            .arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

// Owns one descriptor and closes it on every return path. Not copyable, as two owners would close
// the same number twice.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Leaves -1 behind, so the destructor has nothing to close.
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// write may take fewer bytes than asked, so it goes on from `done`; an interrupted call is simply
// repeated. Returns 0 or the errno.
int writeAll(int fd, QByteArrayView bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, static_cast<std::size_t>(bytes.size() - done));
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote < 0)
            return errno;
        done += wrote;
    }
    return 0;
}

// The bytes in the temporary, on disk; 0 or the errno that stopped it.
int fillTemporary(int fd, QByteArrayView bytes)
{
    if (const int error = writeAll(fd, bytes))
        return error;
    if (::fsync(fd) != 0)
        return errno;
    return 0;
}

}  // namespace

QString replaceSmallFile(const QString& path, QByteArrayView bytes)
{
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    const QByteArray name = QFile::encodeName(info.fileName());
    // A path ending in "/" has no file name, and "." and ".." name folders.
    if (name.isEmpty() || name == "." || name == "..")
        return QStringLiteral("ファイル名がありません");
    if (!QDir().mkpath(folder))
        return QStringLiteral("フォルダ %1 を作れません").arg(folder);

    // Everything below is relative to this one folder.
    const Descriptor folderFd(
        ::open(QFile::encodeName(folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (folderFd.get() < 0)
        return reasonOf(errno);
    struct stat existing {};
    // Looks at the name itself without following a link, so a symbolic link is seen as one. ENOENT
    // is the normal first write.
    if (::fstatat(folderFd.get(), name.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
        if (const auto notRegular = notRegularReason(existing))
            return QString::fromStdString(*notRegular);
    } else if (errno != ENOENT) {
        return reasonOf(errno);
    }

    removeAbandonedTemporaries(folderFd.get());
    const OwnTemporary temporary = createOwnTemporary(folderFd.get());
    if (temporary.fd < 0)
        return reasonOf(temporary.error);
    Descriptor fd(temporary.fd);
    int error = fillTemporary(fd.get(), bytes);
    // Closed before the rename, since close can still report a write error. An earlier error is
    // kept, as it is the cause. EINTR is not counted: the bytes were already flushed by fsync.
    if (::close(fd.release()) != 0 && error == 0 && errno != EINTR)
        error = errno;
    // rename replaces the name itself: a link put there since would go, never what it points at.
    if (error == 0 &&
        ::renameat(folderFd.get(), temporary.name.constData(), folderFd.get(), name.constData()) != 0)
        error = errno;
    // The reason is already held in `error`, so whatever unlinkat does to errno cannot change the
    // message.
    if (error != 0) {
        ::unlinkat(folderFd.get(), temporary.name.constData(), 0);
        return reasonOf(error);
    }
    return {};
}

}  // namespace lumivex::data
