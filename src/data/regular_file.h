#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <optional>
#include <string>

namespace lumivex::data {

// What a file larger than the limit gives.
enum class OverLimit {
    Refuse,       // no bytes, a reason naming the limit
    KeepTheStart  // its first maxBytes bytes
};

// Whether a symbolic link at the path is followed to the file it names.
enum class Links {
    Follow,
    Refuse  // for files the program itself writes: a link there was put by someone else
};

// A regular file (or, with Links::Follow, a symlink to one) open for reading; closed with the object.
// A named pipe, a device, a socket or a folder is refused before it is
// opened, so that neither open nor read can block or run on without end; the
// file is opened non-blocking and checked again once open, in case it was
// swapped in between.
class RegularFile {
public:
    struct Open;
    static Open open(const std::string& path, std::size_t maxBytes, OverLimit overLimit,
                     Links links = Links::Follow);

    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&&) = delete;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;
    ~RegularFile();

    // What fstat said once the file was open.
    const struct stat& openedInfo() const { return opened_; }
    // Up to `wanted` bytes from the current position, retried on EINTR: the
    // count (0 at the end), or the reason the read failed.
    struct Read {
        std::size_t bytes = 0;
        std::optional<std::string> error;
    };
    Read read(char* into, std::size_t wanted) const;
    // What fstat says now, or nothing when it fails.
    std::optional<struct stat> infoNow() const;

private:
    RegularFile(int descriptor, const struct stat& opened) : descriptor_(descriptor), opened_(opened) {}
    int descriptor_;
    struct stat opened_;
};

struct RegularFile::Open {
    std::optional<RegularFile> file;
    std::string error;  // why not, in plain words
};

// Why `info` is not a regular file, or nothing when it is.
std::optional<std::string> notRegularReason(const struct stat& info);

// 「ファイルが大きすぎます (上限 N バイト)」
std::string tooLargeReason(std::size_t maxBytes);

}  // namespace lumivex::data
