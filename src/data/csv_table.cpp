#include "data/csv_table.h"

#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

namespace lumivex::data {
namespace {

constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;
// Smaller tables take ordinary pages: a 2 MiB page per part-used stretch would
// add as much again to the few megabytes of the bundled catalogue's stars.
constexpr std::size_t kSmallestLargeTable = std::size_t{16} << 20;

bool isLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

// The bytes that end an unquoted run of field text, looked up rather than
// compared one by one in the loop that copies every byte.
constexpr std::array<bool, 256> kEndsUnquotedRun = [] {
    std::array<bool, 256> ends{};
    ends[static_cast<unsigned char>(',')] = ends[static_cast<unsigned char>('\n')] =
        ends[static_cast<unsigned char>('\r')] = true;
    return ends;
}();

bool endsUnquotedRun(char c)
{
    return kEndsUnquotedRun[static_cast<unsigned char>(c)];
}

struct SeparatorCounts {
    std::size_t commas = 0;
    std::size_t lineEndBytes = 0;  // CR and LF alike
    std::size_t quotes = 0;
};

SeparatorCounts countSeparators(std::string_view input)
{
    // Block by block with 32-bit sums, which the compiler keeps in wider
    // vector lanes than the totals.
    constexpr std::size_t kBlockBytes = std::size_t{1} << 16;
    SeparatorCounts counts;
    for (std::size_t start = 0; start < input.size(); start += kBlockBytes) {
        std::uint32_t commas = 0;
        std::uint32_t lineEndBytes = 0;
        std::uint32_t quotes = 0;
        for (const char c : input.substr(start, kBlockBytes)) {
            commas += c == ',';
            lineEndBytes += isLineEnd(c);
            quotes += c == '"';
        }
        counts.commas += commas;
        counts.lineEndBytes += lineEndBytes;
        counts.quotes += quotes;
    }
    return counts;
}

// Copies a quoted section starting just past its opening quote to out, and
// returns the position just past its closing quote. Commas and line ends
// belong to the field and "" stands for one quote. An unterminated quote
// runs to the end of the input.
const char* copyQuoted(const char* pos, const char* end, char*& out, std::size_t& lineEnds)
{
    while (pos < end) {
        const auto* quote =
            static_cast<const char*>(std::memchr(pos, '"', static_cast<std::size_t>(end - pos)));
        const char* runEnd = quote ? quote : end;
        for (const char* c = pos; c < runEnd; ++c) {
            if (*c == '\n' || (*c == '\r' && (c + 1 == end || c[1] != '\n')))
                ++lineEnds;
        }
        std::memcpy(out, pos, static_cast<std::size_t>(runEnd - pos));
        out += runEnd - pos;
        if (!quote)
            return end;
        if (quote + 1 < end && quote[1] == '"') {
            *out++ = '"';
            pos = quote + 2;
            continue;
        }
        return quote + 1;
    }
    return end;
}

std::size_t wholeHugePages(std::size_t bytes)
{
    return (bytes + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
}

}  // namespace

void* allocateLargeTable(std::size_t bytes)
{
    if (bytes < kSmallestLargeTable)
        return ::operator new(bytes);
    void* block = std::aligned_alloc(kHugePageBytes, wholeHugePages(bytes));
    if (!block)
        throw std::bad_alloc();
    // Only advice: where huge pages are off, the block is ordinary memory.
    ::madvise(block, wholeHugePages(bytes), MADV_HUGEPAGE);
    return block;
}

void freeLargeTable(void* block, std::size_t bytes) noexcept
{
    if (bytes < kSmallestLargeTable)
        ::operator delete(block);
    else
        std::free(block);
}

std::string_view CsvTable::Row::operator[](std::size_t column) const
{
    const std::size_t field = first_ + column;
    const Offset begin = field == 0 ? 0 : table_->fieldEnds_[field - 1];
    return std::string_view(table_->text_).substr(begin, table_->fieldEnds_[field] - begin);
}

CsvTable::Row CsvTable::operator[](std::size_t row) const
{
    Row result;
    result.table_ = this;
    result.first_ = rowFirstField_[row];
    const std::size_t end = row + 1 < rowFirstField_.size() ? rowFirstField_[row + 1] : fieldEnds_.size();
    result.count_ = end - result.first_;
    result.row_ = row;
    return result;
}

long CsvTable::lineNumberOf(std::size_t row) const
{
    const auto after =
        std::upper_bound(lineShifts_.begin(), lineShifts_.end(), row,
                         [](std::size_t r, const LineShift& shift) { return r < shift.firstRow; });
    const long extraLines =
        after == lineShifts_.begin() ? 0 : static_cast<long>(std::prev(after)->extraLines);
    return static_cast<long>(row) + 1 + extraLines;
}

CsvTable CsvTable::parse(std::string_view input)
{
    if (input.size() >= std::numeric_limits<Offset>::max())
        throw std::length_error("4 GiB 以上のカンマ区切りテキストです");

    // Sizes first, so that no table grows (and is copied) while it fills and
    // no page is touched that the table does not need. Without quotes, every
    // byte but a separator is field text.
    const SeparatorCounts counts = countSeparators(input);
    CsvTable table;
    table.text_.resize(counts.quotes == 0 ? input.size() - counts.commas - counts.lineEndBytes
                                          : input.size());
    table.fieldEnds_.resize(counts.commas + counts.lineEndBytes + 1);
    table.rowFirstField_.reserve(counts.lineEndBytes + 1);

    char* const textStart = table.text_.data();
    char* out = textStart;
    Offset* const fieldEndsStart = table.fieldEnds_.data();
    Offset* fieldEnd = fieldEndsStart;
    std::size_t quotedLineEnds = 0;
    const char* pos = input.data();
    const char* const end = pos + input.size();

    // Past a line end starting at at (CR LF counts once).
    auto skipLineEnd = [end](const char* at) {
        return at[0] == '\r' && at + 1 < end && at[1] == '\n' ? at + 2 : at + 1;
    };

    while (pos < end) {
        const std::size_t row = table.rowFirstField_.size();
        if (quotedLineEnds != (table.lineShifts_.empty() ? 0 : table.lineShifts_.back().extraLines))
            table.lineShifts_.push_back(
                LineShift{static_cast<Offset>(row), static_cast<Offset>(quotedLineEnds)});
        table.rowFirstField_.push_back(static_cast<Offset>(fieldEnd - fieldEndsStart));

        if (isLineEnd(*pos)) {  // a blank line: a record with no fields
            pos = skipLineEnd(pos);
            continue;
        }

        for (;;) {  // one field per turn
            if (pos < end && *pos == '"')
                pos = copyQuoted(pos + 1, end, out, quotedLineEnds);
            // Unquoted text, or what follows a closing quote: quotes are plain here.
            while (pos < end && !endsUnquotedRun(*pos))
                *out++ = *pos++;
            *fieldEnd++ = static_cast<Offset>(out - textStart);
            if (pos < end && *pos == ',') {
                ++pos;
                continue;
            }
            break;
        }
        if (pos < end)
            pos = skipLineEnd(pos);
    }
    table.text_.resize(static_cast<std::size_t>(out - textStart));
    table.fieldEnds_.resize(static_cast<std::size_t>(fieldEnd - fieldEndsStart));
    return table;
}

}  // namespace lumivex::data
