/*
 * Judges whether a file can be handed to the loader by reading its ELF headers and comparing what
 * they claim with the file's real size. moduleFileProblem reads forward through one open file:
 * file header, the gap after it, then program headers. headerProblem has to pass before that
 * second read, because its limits keep the buffer sizes small and their subtraction from wrapping.
 * partsProblem then checks the segments. The first problem found is returned as text, and an empty
 * optional means none was found.
 */
#include "data/module_file_check.h"

#include <elf.h>

#include <QFile>
#include <cstring>
#include <vector>

#include "data/regular_file.h"

namespace lumivex::data {
namespace {

#if defined(__x86_64__)
constexpr Elf64_Half kOwnMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr Elf64_Half kOwnMachine = EM_AARCH64;
#else
#error "the machine the modules are built for is not known here"
#endif

// Program headers further into the file than this are not a linker's doing.
constexpr std::uint64_t kMostHeaderBytes = 64 * 1024;

// Whether [offset, offset + count * each) lies in a file of `fileBytes`, without overflow.
bool fitsInFile(std::uint64_t offset, std::uint64_t count, std::uint64_t each, std::uint64_t fileBytes)
{
    if (offset > fileBytes)
        return false;
    // Dividing avoids a product that could wrap. With offset 64, count 10 and a file of 1000
    // bytes, 936 / 10 gives 93, so entries of 56 bytes fit.
    return count == 0 || each <= (fileBytes - offset) / count;
}

// Reads exactly `wanted` bytes from the start position on; false when the file is shorter or fails.
bool readFully(const RegularFile& file, char* into, std::size_t wanted)
{
    std::size_t done = 0;
    // One read may deliver less than asked, so the loop goes on until the buffer is full. Zero
    // wanted bytes succeed without a read.
    while (done < wanted) {
        const RegularFile::Read got = file.read(into + done, wanted - done);
        if (got.error || got.bytes == 0)
            return false;
        done += got.bytes;
    }
    return true;
}

QString notAModule()
{
    return QStringLiteral("このコンピュータ用の共有ライブラリではありません");
}

QString damaged()
{
    return QStringLiteral("ファイルが壊れているか途中で切れています");
}

std::optional<QString> headerProblem(const Elf64_Ehdr& header, std::uint64_t fileBytes)
{
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64 ||
        header.e_ident[EI_DATA] != ELFDATA2LSB || header.e_ident[EI_VERSION] != EV_CURRENT ||
        header.e_type != ET_DYN || header.e_machine != kOwnMachine)
        return notAModule();
    // PN_XNUM marks a count too large for this field and kept elsewhere, so it is refused rather
    // than taken as a number.
    if (header.e_ehsize != sizeof(Elf64_Ehdr) || header.e_phentsize != sizeof(Elf64_Phdr) ||
        header.e_phnum == 0 || header.e_phnum == PN_XNUM)
        return damaged();
    // The first test bounds e_phoff by the file size, so the sum in the third cannot overflow. The
    // second keeps e_phoff - sizeof header from going below zero in moduleFileProblem.
    if (!fitsInFile(header.e_phoff, header.e_phnum, sizeof(Elf64_Phdr), fileBytes) ||
        header.e_phoff < sizeof(Elf64_Ehdr) ||
        header.e_phoff + std::uint64_t(header.e_phnum) * sizeof(Elf64_Phdr) > kMostHeaderBytes)
        return damaged();
    // A library may have no section table. Where there is one, it usually lies near the end, so
    // this also notices a file cut short after its segments.
    if (header.e_shnum != 0 && (header.e_shentsize != sizeof(Elf64_Shdr) ||
                                !fitsInFile(header.e_shoff, header.e_shnum, sizeof(Elf64_Shdr), fileBytes)))
        return damaged();
    return std::nullopt;
}

// Every part the loader maps or reads must be inside the file.
std::optional<QString> partsProblem(const std::vector<Elf64_Phdr>& parts, std::uint64_t fileBytes)
{
    bool anyLoaded = false;
    for (const Elf64_Phdr& part : parts) {
        if (part.p_type == PT_LOAD) {
            anyLoaded = true;
            // More memory than file bytes is normal, as the rest is zero-filled; the reverse is
            // not.
            if (part.p_filesz > part.p_memsz)
                return damaged();
        }
        // The other fields of a PT_NULL entry have no meaning, so they are not checked.
        if (part.p_type != PT_NULL && !fitsInFile(part.p_offset, 1, part.p_filesz, fileBytes))
            return damaged();
    }
    if (!anyLoaded)
        return damaged();
    return std::nullopt;
}

}  // namespace

std::optional<QString> moduleFileProblem(const QString& path)
{
    const RegularFile::Open opened =
        RegularFile::open(QFile::encodeName(path).toStdString(), kMaxModuleBytes, OverLimit::Refuse);
    if (!opened.file)
        return QString::fromStdString(opened.error);
    const RegularFile& file = *opened.file;
    const auto fileBytes = static_cast<std::uint64_t>(file.openedInfo().st_size);

    Elf64_Ehdr header{};
    // Fewer than four bytes cannot even hold the ELF magic, so such a file is called foreign and
    // not damaged.
    if (!readFully(file, reinterpret_cast<char*>(&header), sizeof header))
        return fileBytes < SELFMAG ? notAModule() : damaged();
    if (const std::optional<QString> problem = headerProblem(header, fileBytes))
        return problem;

    // Sequential reads: on from the end of the file header to the program headers.
    std::vector<char> skipped(header.e_phoff - sizeof header);
    std::vector<Elf64_Phdr> parts(header.e_phnum);
    if (!readFully(file, skipped.data(), skipped.size()) ||
        !readFully(file, reinterpret_cast<char*>(parts.data()), parts.size() * sizeof(Elf64_Phdr)))
        return damaged();
    return partsProblem(parts, fileBytes);
}

}  // namespace lumivex::data
