#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lumivex::data {

// Memory for the large tables a catalogue fills at start-up. A block of
// 1 MiB or more is made of whole 2 MiB pages, aligned and advised onto
// transparent huge pages: the first touch of fresh memory then maps 2 MiB at
// once instead of 512 single pages, each of which costs microseconds on a
// virtual machine. Smaller blocks come from operator new.
void* allocateLargeTable(std::size_t bytes);
void freeLargeTable(void* block, std::size_t bytes) noexcept;

template <class T>
struct LargeTableAllocator {
    using value_type = T;

    LargeTableAllocator() = default;
    template <class U>
    LargeTableAllocator(const LargeTableAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t count) { return static_cast<T*>(allocateLargeTable(count * sizeof(T))); }
    void deallocate(T* block, std::size_t count) noexcept { freeLargeTable(block, count * sizeof(T)); }

    template <class U>
    bool operator==(const LargeTableAllocator<U>&) const noexcept
    {
        return true;
    }
};

// A comma-separated file held as one buffer of unquoted field text with
// views into it. Records end at LF, CR LF or CR; a quoted field may hold
// commas, line ends and doubled quotes; a blank line is a record with no fields.
// Inputs of 4 GiB or more are refused with std::length_error.
class CsvTable {
public:
    class Row {
    public:
        std::size_t size() const { return count_; }
        std::string_view operator[](std::size_t column) const;
        long lineNumber() const { return table_->lineNumberOf(row_); }  // 1-based, where the record starts

    private:
        friend class CsvTable;
        const CsvTable* table_ = nullptr;
        std::size_t first_ = 0;
        std::size_t count_ = 0;
        std::size_t row_ = 0;
    };

    static CsvTable parse(std::string_view text);

    std::size_t size() const { return rowFirstField_.size(); }
    Row operator[](std::size_t row) const;

private:
    // Offsets and counts are 32 bits wide: a catalogue has hundreds of
    // thousands of fields, and every byte per field is memory touched at start-up.
    using Offset = std::uint32_t;

    // Record r starts on line r + 1 until a quoted field spans lines; from
    // firstRow on, records start extraLines further down.
    struct LineShift {
        Offset firstRow;
        Offset extraLines;
    };

    long lineNumberOf(std::size_t row) const;

    std::basic_string<char, std::char_traits<char>, LargeTableAllocator<char>> text_;
    // Field k is text_[fieldEnds_[k - 1], fieldEnds_[k]): fields lie end to
    // end in text_, so one offset per field is enough.
    std::vector<Offset, LargeTableAllocator<Offset>> fieldEnds_;
    std::vector<Offset, LargeTableAllocator<Offset>> rowFirstField_;
    std::vector<LineShift> lineShifts_;
};

}  // namespace lumivex::data
