#include "data/text_file.h"

#include <sys/stat.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace lumivex::data {
namespace {

// The C library describes these in English; the user reads Japanese.
std::string systemErrorText(int error)
{
    switch (error) {
    case ENOENT: return "そのようなファイルやフォルダはありません";
    case EACCES:
    case EPERM: return "アクセスが許可されていません";
    case EISDIR: return "ファイルではなくフォルダです";
    case ENOTDIR: return "パスの途中にフォルダでないものがあります";
    case ELOOP: return "シンボリックリンクが循環しています";
    case ENAMETOOLONG: return "パスが長すぎます";
    case EIO: return "入出力エラーが起きました";
    case ENOMEM: return "メモリが足りません";
    case EMFILE:
    case ENFILE: return "開いているファイルが多すぎます";
    default: return "システムエラー " + std::to_string(error) + " (" + std::strerror(error) + ")";
    }
}

}  // namespace

FileRead readWholeFile(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return {std::nullopt, systemErrorText(errno)};
    if (S_ISDIR(info.st_mode))
        return {std::nullopt, "ファイルではなくフォルダです"};

    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file)
        return {std::nullopt, systemErrorText(errno)};

    std::string bytes;
    if (S_ISREG(info.st_mode))
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[1 << 16];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        bytes.append(buffer, got);
    if (std::ferror(file.get()))
        return {std::nullopt, systemErrorText(errno)};
    return {std::move(bytes), {}};
}

}  // namespace lumivex::data
