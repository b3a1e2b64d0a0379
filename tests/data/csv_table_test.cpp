/*
 * Feeds short texts to CsvTable::parse() and compares the records, fields and starting line
 * numbers that come out. One parameterised test runs the cases of three suites: line ends, field
 * and quote rules, and line ends inside quotes. fieldsOf() and lineNumbersOf() first copy the
 * table into plain vectors that can be compared whole. A last test checks that the fields survive
 * a move of the table.
 */
#include "data/csv_table.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace lumivex::data {
namespace {

using Records = std::vector<std::vector<std::string>>;

// Gives every field a string of its own, independent of the table. A blank line stays an empty
// inner vector, which differs from a record with one empty field.
Records fieldsOf(const CsvTable& table)
{
    Records records;
    for (std::size_t r = 0; r < table.size(); ++r) {
        const CsvTable::Row row = table[r];
        std::vector<std::string> fields;
        for (std::size_t c = 0; c < row.size(); ++c)
            fields.emplace_back(row[c]);
        records.push_back(std::move(fields));
    }
    return records;
}

// Line numbers can't be worked out from record indexes: a quoted field that spans lines pushes the
// next record further down.
std::vector<long> lineNumbersOf(const CsvTable& table)
{
    std::vector<long> lines;
    for (std::size_t r = 0; r < table.size(); ++r)
        lines.push_back(table[r].lineNumber());
    return lines;
}

// records and lineNumbers run in parallel, one line number for each record, counted from 1.
struct CsvCase {
    const char* name;
    std::string input;
    Records records;
    std::vector<long> lineNumbers;  // where each record starts
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name on failure instead
// of the bytes of the struct.
void PrintTo(const CsvCase& c, std::ostream* out)
{
    *out << c.name;
}

class CsvParseTest : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CsvParseTest, SplitsRecordsAndFields)
{
    const CsvTable table = CsvTable::parse(GetParam().input);
    EXPECT_EQ(fieldsOf(table), GetParam().records);
    EXPECT_EQ(lineNumbersOf(table), GetParam().lineNumbers);
}

INSTANTIATE_TEST_SUITE_P(
    LineEnds, CsvParseTest,
    ::testing::Values(
        CsvCase{"EmptyInputHasNoRecords", "", {}, {}},
        CsvCase{"HeaderIsRowZero", "id,name\n1,Sirius\n", {{"id", "name"}, {"1", "Sirius"}}, {1, 2}},
        CsvCase{"LastRecordWithoutLineEnd", "a,b\nc", {{"a", "b"}, {"c"}}, {1, 2}},
        CsvCase{"CrLf", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}, {1, 2}},
        CsvCase{"CrOnly", "a,b\rc,d\r", {{"a", "b"}, {"c", "d"}}, {1, 2}},
        CsvCase{"MixedLineEnds", "a\r\nb\rc\nd", {{"a"}, {"b"}, {"c"}, {"d"}}, {1, 2, 3, 4}},
        CsvCase{"BlankLineIsRecordWithNoFields", "a\n\nb\n", {{"a"}, {}, {"b"}}, {1, 2, 3}},
        CsvCase{"BlankLineAtEnd", "a\n\n", {{"a"}, {}}, {1, 2}},
        CsvCase{"BlankCrLfLine", "a\r\n\r\nb", {{"a"}, {}, {"b"}}, {1, 2, 3}},
        CsvCase{"CrThenCrLfIsTwoLineEnds", "a\r\r\nb", {{"a"}, {}, {"b"}}, {1, 2, 3}},
        CsvCase{"OnlyALineEnd", "\r\n", {{}}, {1}}),
    testing::CaseName());

// A quote has its special meaning only as the first character of a field; after a blank or a
// letter it is plain text, and commas split again. Within quotes two stand for one, so four in a
// row are an opening quote, one literal quote and a closing quote.
INSTANTIATE_TEST_SUITE_P(
    Fields, CsvParseTest,
    ::testing::Values(CsvCase{"TrailingCommaGivesEmptyLastField", "a,\n", {{"a", ""}}, {1}},
                      CsvCase{"OnlyCommas", ",,", {{"", "", ""}}, {1}},
                      CsvCase{"BlanksAroundFieldsKept", " a , b \n", {{" a ", " b "}}, {1}},
                      CsvCase{"QuotedCommaIsOneField", "\"a,b\",c", {{"a,b", "c"}}, {1}},
                      CsvCase{"DoubledQuoteIsOneQuote", "\"say \"\"hi\"\"\",x", {{"say \"hi\"", "x"}}, {1}},
                      CsvCase{"EmptyQuotedField", "\"\",x", {{"", "x"}}, {1}},
                      CsvCase{"QuotedFieldOfOneQuote", "\"\"\"\"", {{"\""}}, {1}},
                      CsvCase{"QuoteInsideUnquotedFieldIsPlain", "a\"b,c", {{"a\"b", "c"}}, {1}},
                      CsvCase{"TextAfterClosingQuoteKept", "\"ab\"c,d", {{"abc", "d"}}, {1}},
                      CsvCase{"BlankBeforeQuoteMakesItPlain", " \"a,b\"", {{" \"a", "b\""}}, {1}},
                      CsvCase{"UnterminatedQuoteRunsToTheEnd", "\"a,b\nc", {{"a,b\nc"}}, {1}}),
    testing::CaseName());

// A line end inside quotes belongs to the field, yet the next record starts
// on a later line of the file.
INSTANTIATE_TEST_SUITE_P(
    LineEndsInsideQuotes, CsvParseTest,
    ::testing::Values(
        CsvCase{"Lf", "\"a\nb\",c\nd", {{"a\nb", "c"}, {"d"}}, {1, 3}},
        CsvCase{"CrLf", "\"a\r\nb\"\r\nd", {{"a\r\nb"}, {"d"}}, {1, 3}},
        CsvCase{"Cr", "\"a\rb\"\rd", {{"a\rb"}, {"d"}}, {1, 3}},
        CsvCase{"SeveralInOneField", "h\n\"x\n\n\ny\",z\nw", {{"h"}, {"x\n\n\ny", "z"}, {"w"}}, {1, 2, 6}},
        CsvCase{"CrJustBeforeDoubledQuote", "\"a\r\"\"b\",c\nd", {{"a\r\"b", "c"}, {"d"}}, {1, 3}},
        CsvCase{"CrJustBeforeClosingQuote", "\"a\r\"\nd", {{"a\r"}, {"d"}}, {1, 3}},
        CsvCase{"InSecondField", "1,\"a\r\nb\",2\r\n3", {{"1", "a\r\nb", "2"}, {"3"}}, {1, 3}}),
    testing::CaseName());

TEST(CsvTable, FieldsStayReadableAfterTheTableIsMoved)
{
    // Short fields fit a string's inline buffer, which moves with the table.
    CsvTable parsed = CsvTable::parse("a,\"b,c\"\nd\n");
    const CsvTable moved = std::move(parsed);
    EXPECT_EQ(fieldsOf(moved), (Records{{"a", "b,c"}, {"d"}}));
}

}  // namespace
}  // namespace lumivex::data
