/*
 * Creates conditions under which writing fails: a small tmpfs that can be remounted read-only, and
 * a path marked immutable. Both classes make the change in their constructor and undo it in their
 * destructor if it took hold. A refusal by the system is kept as text, not thrown.
 */
#include "render/small_file_system.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstring>

namespace lumivex::render::testing {

SmallFileSystem::SmallFileSystem(int sizeKiB)
{
    const QByteArray options = "size=" + QByteArray::number(sizeKiB) + "k";
    if (::mount("tmpfs", QFile::encodeName(mountPoint_.path()).constData(), "tmpfs", 0,
                options.constData()) != 0) {
        skipReason_ = QStringLiteral("cannot mount a small tmpfs here: ") +
                      QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    mounted_ = true;
}

SmallFileSystem::~SmallFileSystem()
{
    // A lazy detach works even while a file on the mount is still open, where a plain unmount
    // would report it busy.
    if (mounted_)
        ::umount2(QFile::encodeName(mountPoint_.path()).constData(), MNT_DETACH);
}

bool SmallFileSystem::remountReadOnly()
{
    return mounted_ && ::mount("tmpfs", QFile::encodeName(mountPoint_.path()).constData(), "tmpfs",
                               MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

ImmutableWhileAlive::ImmutableWhileAlive(const QString& path) : path_(path)
{
    set_ = setFlag(true);
}

ImmutableWhileAlive::~ImmutableWhileAlive()
{
    if (set_)
        setFlag(false);
}

bool ImmutableWhileAlive::setFlag(bool on)
{
    const int fd = ::open(QFile::encodeName(path_).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    int flags = 0;
    bool done = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    // The flags are read first and one bit changed, so the file's other flags stay as they were.
    if (done) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    // errno is used before close, which could overwrite it.
    if (!done)
        failure_ = QStringLiteral("cannot make %1 immutable: %2")
                       .arg(path_, QString::fromLocal8Bit(std::strerror(errno)));
    if (fd >= 0)
        ::close(fd);
    return done;
}

}  // namespace lumivex::render::testing
