#include "render/atomic_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>

#include "data/own_temporaries.h"
#include "render/fd_output_device.h"
#include "render/replaceable_target.h"
#include "render/write_error_reason.h"

namespace lumivex::render {
namespace {

class OwnedFd {
public:
    explicit OwnedFd(int fd) : fd_(fd) {}
    ~OwnedFd()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    OwnedFd(const OwnedFd&) = delete;
    OwnedFd& operator=(const OwnedFd&) = delete;

    int get() const { return fd_; }
    // Closes now and says why that failed (0 when it did not): some file
    // systems report a failed write only here.
    int closeNow()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 || errno == EINTR ? 0 : errno;
    }

private:
    int fd_;
};

QString folderReason(int errorNumber, const QString& folder)
{
    switch (errorNumber) {
    case ENOENT: return QStringLiteral("フォルダ %1 がありません").arg(folder);
    case ENOTDIR:
        return QFileInfo::exists(folder) ? QStringLiteral("%1 はフォルダではありません").arg(folder)
                                         : QStringLiteral("フォルダ %1 がありません").arg(folder);
    case EACCES:
    case EPERM: return QStringLiteral("フォルダ %1 に書き込む権限がありません").arg(folder);
    default: return writeErrorReason(errorNumber);
    }
}

// Puts the written file in place. A name that was free must still be free
// (RENAME_NOREPLACE), so nothing made there meanwhile is replaced.
int renameIntoPlace(int folderFd, const QByteArray& temporary, const char* name, bool nameWasFree)
{
    if (nameWasFree) {
        if (::renameat2(folderFd, temporary.constData(), folderFd, name, RENAME_NOREPLACE) == 0)
            return 0;
        if (errno != EINVAL)  // EINVAL: the file system cannot promise that
            return errno;
    }
    return ::renameat(folderFd, temporary.constData(), folderFd, name) == 0 ? 0 : errno;
}

// The rename is on disk only once the folder is; a failure here leaves the
// new file in place all the same, so it is not reported.
void syncFolder(const QByteArray& folder)
{
    const OwnedFd folderFd(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folderFd.get() >= 0)
        ::fsync(folderFd.get());
}

QString writeThroughTemporary(int folderFd, const QByteArray& name, const TargetLook& target,
                              const std::function<bool(QIODevice&)>& write, const QString& folder)
{
    // Those a killed export left in this folder first, so that they do not pile up.
    data::removeAbandonedTemporaries(folderFd);
    const data::OwnTemporary temporary = data::createOwnTemporary(folderFd);
    if (temporary.fd < 0)
        return folderReason(temporary.error, folder);
    OwnedFd fd(temporary.fd);
    const auto fail = [&](const QString& reason) {
        ::unlinkat(folderFd, temporary.name.constData(), 0);
        return reason;
    };
    if (!target.absent && ::fchmod(fd.get(), target.existingMode) != 0)
        return fail(writeErrorReason(errno));

    FdOutputDevice device(fd.get());
    if (!device.open(QIODevice::WriteOnly))
        return fail(writeErrorReason(EBADF));
    const bool drawn = write(device);
    const bool finished = device.finish();
    device.close();
    // The device's own record comes first: Qt's writers may say they
    // succeeded after a write failed.
    if (device.firstError() != 0)
        return fail(writeErrorReason(device.firstError()));
    if (!drawn || !finished)
        return fail(QStringLiteral("書き出す内容を作れませんでした"));
    if (const int closeError = fd.closeNow(); closeError != 0)
        return fail(writeErrorReason(closeError));

    // Looked at again: the name may have been taken while the file was written.
    const TargetLook now = lookAtTarget(folderFd, name.constData());
    if (!now.refusal.isEmpty())
        return fail(now.refusal);
    if (const int renameError = renameIntoPlace(folderFd, temporary.name, name.constData(), now.absent);
        renameError != 0) {
        if (renameError == EEXIST)
            return fail(QStringLiteral("書き出している間に同じ名前のものが作られました"));
        if (renameError == EACCES || renameError == EPERM)
            return fail(QStringLiteral("このファイルを置き換える権限がありません"));
        return fail(writeErrorReason(renameError));
    }
    return {};
}

}  // namespace

QString writeFileWhole(const QString& path, const std::function<bool(QIODevice&)>& write)
{
    const QString failure = QStringLiteral("%1 に書き込めません: %2");
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    const QByteArray name = QFile::encodeName(info.fileName());
    if (name.isEmpty() || name == "." || name == "..")
        return failure.arg(path, QStringLiteral("ファイル名がありません"));

    // Everything below happens relative to this one folder, so a folder
    // swapped for a link halfway through changes nothing.
    const OwnedFd folderFd(::open(QFile::encodeName(folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (folderFd.get() < 0)
        return failure.arg(path, folderReason(errno, folder));
    const TargetLook target = lookAtTarget(folderFd.get(), name.constData());
    if (!target.refusal.isEmpty())
        return failure.arg(path, target.refusal);
    const QString reason = writeThroughTemporary(folderFd.get(), name, target, write, folder);
    if (!reason.isEmpty())
        return failure.arg(path, reason);
    syncFolder(QFile::encodeName(folder));
    return {};
}

}  // namespace lumivex::render
