#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lumivex {

// A comma-separated file held as one buffer of unquoted field text with
// views into it. Records end at LF, CR LF or CR; a quoted field may hold
// commas, line ends and doubled quotes; a blank line is a record with no fields.
class CsvTable {
public:
    class Row {
    public:
        std::size_t size() const { return count_; }
        std::string_view operator[](std::size_t column) const;
        long lineNumber() const { return line_; }  // 1-based, where the record starts

    private:
        friend class CsvTable;
        const CsvTable* table_ = nullptr;
        std::size_t first_ = 0;
        std::size_t count_ = 0;
        long line_ = 0;
    };

    static CsvTable parse(std::string_view text);

    std::size_t size() const { return rowFirstField_.size(); }
    Row operator[](std::size_t row) const;

private:
    struct FieldSpan {
        std::size_t offset;
        std::size_t length;
    };
    // Copies a quoted section starting just past its opening quote; returns
    // the position just past its closing quote.
    std::size_t copyQuoted(std::string_view input, std::size_t pos, long& line);

    std::string text_;
    std::vector<FieldSpan> fields_;
    std::vector<std::size_t> rowFirstField_;
    std::vector<long> rowLine_;
};

}  // namespace lumivex
