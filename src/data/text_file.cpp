#include "data/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace lumivex::data {
namespace {

std::string reasonOf(int error)
{
    switch (error) {
    case ENOENT: return "ファイルがありません";
    case EACCES:
    case EPERM: return "読み取りが許可されていません";
    case ELOOP: return "シンボリックリンクが循環しています";
    default: return std::string("読み込みに失敗しました (") + std::strerror(error) + ")";
    }
}

// Why `info` is not a file we read, or nothing when it is a regular file.
std::optional<std::string> notRegularReason(const struct stat& info)
{
    if (S_ISREG(info.st_mode))
        return std::nullopt;
    if (S_ISDIR(info.st_mode))
        return "フォルダであり、ファイルではありません";
    if (S_ISFIFO(info.st_mode))
        return "名前付きパイプであり、通常のファイルではありません";
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
        return "デバイスであり、通常のファイルではありません";
    return "通常のファイルではありません";
}

std::string tooLargeReason(std::size_t maxBytes)
{
    return "ファイルが大きすぎます (上限 " + std::to_string(maxBytes) + " バイト)";
}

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

private:
    int fd_;
};

}  // namespace

FileRead readRegularFile(const std::string& path, std::size_t maxBytes, OverLimit overLimit)
{
    struct stat before {};
    if (::stat(path.c_str(), &before) != 0)
        return {std::nullopt, reasonOf(errno)};
    if (auto reason = notRegularReason(before))
        return {std::nullopt, *reason};
    if (overLimit == OverLimit::Refuse && static_cast<std::uintmax_t>(before.st_size) > maxBytes)
        return {std::nullopt, tooLargeReason(maxBytes)};

    // Non-blocking: if a pipe was put in its place since the check, open returns at once.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0)
        return {std::nullopt, reasonOf(errno)};
    struct stat opened {};
    if (::fstat(file.get(), &opened) != 0)
        return {std::nullopt, reasonOf(errno)};
    if (auto reason = notRegularReason(opened))
        return {std::nullopt, *reason};
    if (overLimit == OverLimit::Refuse && static_cast<std::uintmax_t>(opened.st_size) > maxBytes)
        return {std::nullopt, tooLargeReason(maxBytes)};

    std::string bytes;
    bytes.reserve(std::min<std::size_t>(static_cast<std::size_t>(opened.st_size), maxBytes));
    char buffer[1 << 16];
    for (;;) {
        // One byte past the limit tells a file that grew since fstat.
        const std::size_t wanted = std::min<std::size_t>(sizeof buffer, maxBytes - bytes.size() + 1);
        const ssize_t got = ::read(file.get(), buffer, wanted);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return {std::nullopt, reasonOf(errno)};
        if (got == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(got));
        if (bytes.size() > maxBytes) {
            if (overLimit == OverLimit::Refuse)
                return {std::nullopt, tooLargeReason(maxBytes)};
            bytes.resize(maxBytes);
            break;
        }
    }
    return {std::move(bytes), {}};
}

FileRead readWholeFile(const std::string& path)
{
    return readRegularFile(path, std::numeric_limits<std::size_t>::max() - 1);
}

}  // namespace lumivex::data
