/*
 * Looks up one name in an opened folder and sorts the finding into three answers: nothing there, a
 * regular file with its mode, or a refusal worded for the user.
 */
#include "render/replaceable_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "render/write_error_reason.h"

namespace lumivex::render {
namespace {

// Empty for a kind not listed, a regular file included; the caller then has a general sentence
// ready.
QString refusalOfKind(mode_t mode)
{
    if (S_ISLNK(mode))
        return QStringLiteral("シンボリックリンクです（リンク先を書き換えないよう、書き出しません）");
    if (S_ISDIR(mode))
        return QStringLiteral("同じ名前のフォルダがあります");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("デバイスファイルです（通常のファイルにだけ書き出せます）");
    if (S_ISFIFO(mode))
        return QStringLiteral("名前付きパイプ（FIFO）です（通常のファイルにだけ書き出せます）");
    if (S_ISSOCK(mode))
        return QStringLiteral("ソケットです（通常のファイルにだけ書き出せます）");
    return {};
}

}  // namespace

TargetLook lookAtTarget(int folderFd, const char* name)
{
    struct stat status {};
    if (::fstatat(folderFd, name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
        // The one failed look that lets the export go on; other errors become refusals.
        if (errno == ENOENT)
            return TargetLook{true, {}, {}};
        return TargetLook{false, {}, writeErrorReason(errno)};
    }
    if (!S_ISREG(status.st_mode)) {
        const QString refusal = refusalOfKind(status.st_mode);
        return TargetLook{
            false, {}, refusal.isEmpty() ? QStringLiteral("通常のファイルではありません") : refusal};
    }
    // Renaming over a read-only (or immutable) file would get round its
    // protection; the user has to be allowed to write the file itself.
    if (::faccessat(folderFd, name, W_OK, AT_EACCESS) != 0) {
        // Both errors mean this file may not be written, so the reason names the file itself.
        if (errno == EACCES || errno == EPERM)
            return TargetLook{
                false, {}, QStringLiteral("ファイルが読み取り専用です（書き換える権限がありません）")};
        return TargetLook{false, {}, writeErrorReason(errno)};
    }
    // The mask drops the file type and keeps the permission, setuid, setgid and sticky bits.
    return TargetLook{false, static_cast<mode_t>(status.st_mode & 07777), {}};
}

}  // namespace lumivex::render
