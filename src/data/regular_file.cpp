/*
 * Opens a path for reading only when it leads to a regular file, and ties the descriptor to an
 * object that closes it. The kind and size are tested twice, first by path and then on the open
 * descriptor, since the path may name another file by then. Failures to open or read come back as
 * Japanese sentences, not error numbers.
 */
#include "data/regular_file.h"

#include <fcntl.h>
#include <unistd.h>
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

}  // namespace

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
    // Only lstat can lead here: stat reports what the link points at.
    if (S_ISLNK(info.st_mode))
        return "シンボリックリンクであり、通常のファイルではありません";
    return "通常のファイルではありません";
}

std::string tooLargeReason(std::size_t maxBytes)
{
    return "ファイルが大きすぎます (上限 " + std::to_string(maxBytes) + " バイト)";
}

RegularFile::Open RegularFile::open(const std::string& path, std::size_t maxBytes, OverLimit overLimit,
                                    Links links)
{
    struct stat before {};
    const int looked =
        links == Links::Follow ? ::stat(path.c_str(), &before) : ::lstat(path.c_str(), &before);
    if (looked != 0)
        return {std::nullopt, reasonOf(errno)};
    if (auto reason = notRegularReason(before))
        return {std::nullopt, *reason};
    // A file of exactly maxBytes passes. Under KeepTheStart no size is refused and the limit is
    // not stored, so whoever calls read() must stop at maxBytes.
    if (overLimit == OverLimit::Refuse && static_cast<std::uintmax_t>(before.st_size) > maxBytes)
        return {std::nullopt, tooLargeReason(maxBytes)};

    // Non-blocking: if a pipe was put in its place since the check, open returns at once.
    // O_NOFOLLOW: nor a link put in its place since.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY |
                                                    (links == Links::Refuse ? O_NOFOLLOW : 0));
    // With O_NOFOLLOW, ELOOP also means that the last part of the path is a link, so reasonOf's
    // words about a loop would mislead.
    if (descriptor < 0)
        return {std::nullopt, links == Links::Refuse && errno == ELOOP
                                  ? "シンボリックリンクであり、通常のファイルではありません"
                                  : reasonOf(errno)};
    struct stat opened {};
    if (::fstat(descriptor, &opened) != 0) {
        // Kept first, because close() may change errno.
        const int error = errno;
        ::close(descriptor);
        return {std::nullopt, reasonOf(error)};
    }
    // From here the object owns the descriptor, and the refusals below close it through the
    // destructor.
    RegularFile file(descriptor, opened);
    if (auto reason = notRegularReason(opened))
        return {std::nullopt, *reason};
    if (overLimit == OverLimit::Refuse && static_cast<std::uintmax_t>(opened.st_size) > maxBytes)
        return {std::nullopt, tooLargeReason(maxBytes)};
    return {std::move(file), {}};
}

RegularFile::RegularFile(RegularFile&& other) noexcept
    : descriptor_(other.descriptor_), opened_(other.opened_)
{
    // Without this both destructors would close the same number, which by then may belong to
    // another file.
    other.descriptor_ = -1;
}

RegularFile::~RegularFile()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

RegularFile::Read RegularFile::read(char* into, std::size_t wanted) const
{
    for (;;) {
        // One call may give fewer bytes than wanted before the end, so callers go on until 0.
        const ssize_t got = ::read(descriptor_, into, wanted);
        if (got >= 0)
            return {static_cast<std::size_t>(got), std::nullopt};
        if (errno != EINTR)
            return {0, reasonOf(errno)};
    }
}

std::optional<struct stat> RegularFile::infoNow() const
{
    struct stat now {};
    if (::fstat(descriptor_, &now) != 0)
        return std::nullopt;
    return now;
}

}  // namespace lumivex::data
