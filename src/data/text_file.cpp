#include "data/text_file.h"

#include <sys/stat.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace lumivex::data {

FileRead readWholeFile(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return {std::nullopt, std::strerror(errno)};
    if (S_ISDIR(info.st_mode))
        return {std::nullopt, "it is a folder, not a file"};

    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file)
        return {std::nullopt, std::strerror(errno)};

    std::string bytes;
    if (S_ISREG(info.st_mode))
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[1 << 16];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        bytes.append(buffer, got);
    if (std::ferror(file.get()))
        return {std::nullopt, std::strerror(errno)};
    return {std::move(bytes), {}};
}

}  // namespace lumivex::data
