/*
 * Gathers the bytes written to it and passes them on to a file descriptor in large pieces. The
 * first errno is kept, and from then on writes are refused. Call finish() at the end to learn
 * whether the data went through.
 */
#include "render/fd_output_device.h"

#include <unistd.h>

#include <cerrno>

namespace lumivex::render {
namespace {

constexpr qint64 kGatherBytes = 256 * 1024;  // few system calls for a many-megabyte atlas

}  // namespace

FdOutputDevice::FdOutputDevice(int fd) : fd_(fd) {}

void FdOutputDevice::close()
{
    // Must come before the base class closes, or the last gathered bytes would be lost. A failure
    // here shows in firstError().
    passOnGathered();
    QIODevice::close();
}

bool FdOutputDevice::finish()
{
    if (!passOnGathered())
        return false;
    // Some file systems report a full disk only when the data reaches it.
    if (::fsync(fd_) != 0 && errno != EINVAL) {
        firstError_ = errno;
        return false;
    }
    return true;
}

qint64 FdOutputDevice::readData(char*, qint64)
{
    return -1;
}

qint64 FdOutputDevice::writeData(const char* data, qint64 size)
{
    if (firstError_ != 0)
        return -1;
    // With 262,000 bytes gathered, 1,000 more would pass the limit of 262,144, so the old bytes go
    // out first. That also keeps the order when a large piece bypasses the buffer.
    if (gathered_.size() + size > kGatherBytes) {
        if (!passOnGathered())
            return -1;
        if (size > kGatherBytes)
            return passOn(data, size) ? size : -1;
    }
    gathered_.append(data, size);
    return size;
}

bool FdOutputDevice::passOnGathered()
{
    const bool passed = passOn(gathered_.constData(), gathered_.size());
    gathered_.clear();
    return passed;
}

bool FdOutputDevice::passOn(const char* data, qint64 size)
{
    if (firstError_ != 0)
        return false;
    while (size > 0) {
        const ssize_t written = ::write(fd_, data, static_cast<std::size_t>(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            firstError_ = errno;
            return false;
        }
        if (written == 0) {  // no progress and no reason: do not spin
            firstError_ = EIO;
            return false;
        }
        // write() may take only part of the data; the loop goes on with the rest.
        data += written;
        size -= written;
    }
    return true;
}

}  // namespace lumivex::render
