#include "data/own_temporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QRandomGenerator>
#include <cerrno>
#include <ctime>
#include <string>
#include <vector>

namespace lumivex::data {
namespace {

constexpr int kTemporaryNameAttempts = 20;
constexpr std::string_view kPrefix = ".lumivex-";
constexpr std::string_view kSuffix = ".part";
// A 64-bit number in base 36 has at most 13 digits.
constexpr std::size_t kMostRandomDigits = 13;

bool isBase36Digit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z');
}

// The names in the folder that look like ours, read before any is removed.
std::vector<std::string> ownTemporaryNames(int folderFd)
{
    std::vector<std::string> names;
    const int listFd = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listFd < 0)
        return names;
    DIR* folder = ::fdopendir(listFd);
    if (!folder) {
        ::close(listFd);
        return names;
    }
    while (const dirent* entry = ::readdir(folder))
        if (isOwnTemporaryName(entry->d_name))
            names.emplace_back(entry->d_name);
    ::closedir(folder);
    return names;
}

}  // namespace

OwnTemporary createOwnTemporary(int folderFd, mode_t mode)
{
    // O_EXCL and O_NOFOLLOW: nothing that already has the name (a planted link, say) is ever opened.
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        const QByteArray name = QByteArray(kPrefix.data(), kPrefix.size()) +
                                QByteArray::number(QRandomGenerator::system()->generate64(), 36) +
                                QByteArray(kSuffix.data(), kSuffix.size());
        const int fd =
            ::openat(folderFd, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0)
            return OwnTemporary{fd, name, 0};
        if (errno != EEXIST)
            return OwnTemporary{-1, {}, errno};
    }
    return OwnTemporary{-1, {}, EEXIST};
}

bool isOwnTemporaryName(std::string_view name)
{
    if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix))
        return false;
    const std::string_view digits =
        name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    if (digits.empty() || digits.size() > kMostRandomDigits)
        return false;
    for (const char c : digits)
        if (!isBase36Digit(c))
            return false;
    return true;
}

int removeAbandonedTemporaries(int folderFd)
{
    const std::time_t abandonedBefore =
        std::time(nullptr) - std::chrono::duration_cast<std::chrono::seconds>(kAbandonedTemporaryAge).count();
    int removed = 0;
    for (const std::string& name : ownTemporaryNames(folderFd)) {
        struct stat info {};
        if (::fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid() || info.st_mtim.tv_sec >= abandonedBefore)
            continue;
        // unlinkat removes the name itself; were it swapped for a link
        // since, the link would go, never what it points at.
        if (::unlinkat(folderFd, name.c_str(), 0) == 0)
            ++removed;
    }
    return removed;
}

}  // namespace lumivex::data
