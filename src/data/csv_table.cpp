#include "data/csv_table.h"

namespace lumivex {

std::string_view CsvTable::Row::operator[](std::size_t column) const
{
    const FieldSpan& span = table_->fields_[first_ + column];
    return std::string_view(table_->text_).substr(span.offset, span.length);
}

CsvTable::Row CsvTable::operator[](std::size_t row) const
{
    Row result;
    result.table_ = this;
    result.first_ = rowFirstField_[row];
    const std::size_t end = row + 1 < rowFirstField_.size() ? rowFirstField_[row + 1] : fields_.size();
    result.count_ = end - result.first_;
    result.line_ = rowLine_[row];
    return result;
}

std::size_t CsvTable::copyQuoted(std::string_view input, std::size_t pos, long& line)
{
    // Commas and line ends belong to the field and "" stands for one quote.
    // An unterminated quote runs to the end of the input.
    const std::size_t n = input.size();
    while (pos < n) {
        const std::size_t quote = input.find('"', pos);
        const std::size_t runEnd = quote == std::string_view::npos ? n : quote;
        for (std::size_t i = pos; i < runEnd; ++i) {
            if (input[i] == '\n' || (input[i] == '\r' && (i + 1 == n || input[i + 1] != '\n')))
                ++line;
        }
        text_.append(input.substr(pos, runEnd - pos));
        if (quote == std::string_view::npos)
            return n;
        if (quote + 1 < n && input[quote + 1] == '"') {
            text_.push_back('"');
            pos = quote + 2;
            continue;
        }
        return quote + 1;
    }
    return n;
}

CsvTable CsvTable::parse(std::string_view input)
{
    CsvTable table;
    table.text_.reserve(input.size());
    table.fields_.reserve(input.size() / 8);
    table.rowFirstField_.reserve(input.size() / 40);
    table.rowLine_.reserve(input.size() / 40);

    long line = 1;
    std::size_t pos = 0;
    const std::size_t n = input.size();

    auto isLineEnd = [](char c) { return c == '\n' || c == '\r'; };
    // Past a line end starting at pos (CR LF counts once).
    auto skipLineEnd = [&](std::size_t at) {
        if (input[at] == '\r' && at + 1 < n && input[at + 1] == '\n')
            return at + 2;
        return at + 1;
    };

    while (pos < n) {
        table.rowFirstField_.push_back(table.fields_.size());
        table.rowLine_.push_back(line);

        if (isLineEnd(input[pos])) {  // a blank line: a record with no fields
            pos = skipLineEnd(pos);
            ++line;
            continue;
        }

        for (;;) {  // one field per turn
            const std::size_t start = table.text_.size();
            if (pos < n && input[pos] == '"')
                pos = table.copyQuoted(input, pos + 1, line);
            // Unquoted text, or what follows a closing quote: quotes are plain here.
            std::size_t runEnd = pos;
            while (runEnd < n && input[runEnd] != ',' && !isLineEnd(input[runEnd]))
                ++runEnd;
            table.text_.append(input.substr(pos, runEnd - pos));
            pos = runEnd;
            table.fields_.push_back(FieldSpan{start, table.text_.size() - start});
            if (pos < n && input[pos] == ',') {
                ++pos;
                continue;
            }
            break;
        }
        if (pos < n) {
            pos = skipLineEnd(pos);
            ++line;
        }
    }
    return table;
}

}  // namespace lumivex
