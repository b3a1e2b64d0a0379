#include "data/star_catalogue.h"

#include <cstdint>
#include <cstring>

#include "data/decimal_number.h"
#include "data/size_classes.h"

namespace lumivex::data {
namespace {

constexpr std::size_t kMagnitudeColumn = 4;
constexpr std::size_t kRaColumn = 5;
constexpr std::size_t kDecColumn = 6;
constexpr std::size_t kFieldsOfAStar = kDecColumn + 1;

bool isLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

// Block by block with a 32-bit sum, which the compiler keeps in wide vector
// lanes; std::count widens every byte to a 64-bit total and takes four times as long.
std::size_t countOf(std::string_view text, char wanted)
{
    constexpr std::size_t kBlockBytes = std::size_t{1} << 16;
    std::size_t total = 0;
    for (std::size_t start = 0; start < text.size(); start += kBlockBytes) {
        std::uint32_t inBlock = 0;
        for (const char c : text.substr(start, kBlockBytes))
            inBlock += c == wanted;
        total += inBlock;
    }
    return total;
}

// Records in a text without quotes, for sizing the star array: every LF ends
// one, or every CR in a file without LF, plus a last record without a line end.
std::size_t recordsInUnquotedText(std::string_view text)
{
    if (text.empty())
        return 0;
    std::size_t lineEnds = countOf(text, '\n');
    if (lineEnds == 0)
        lineEnds = countOf(text, '\r');
    return lineEnds + (isLineEnd(text.back()) ? 0 : 1);
}

// The first LF or CR in [from, end), or end.
const char* findLineEnd(const char* from, const char* end)
{
    while (from < end && !isLineEnd(*from))
        ++from;
    return from;
}

}  // namespace

StarCatalogue StarCatalogue::fromText(std::string_view text)
{
    if (std::memchr(text.data(), '"', text.size()) == nullptr)
        return fromUnquotedText(text);
    return StarCatalogue(CsvTable::parse(text));
}

StarCatalogue::StarCatalogue(const CsvTable& table)
{
    rowCount_ = table.size();
    stars_.reserve(table.size());
    for (std::size_t r = 1; r < table.size(); ++r) {
        const CsvTable::Row row = table[r];
        if (row.size() < kFieldsOfAStar)
            addRecord(row.size(), {}, {}, {}, row.lineNumber());
        else
            addRecord(row.size(), row[kMagnitudeColumn], row[kRaColumn], row[kDecColumn], row.lineNumber());
    }
    finishLoading();
}

StarCatalogue StarCatalogue::fromUnquotedText(std::string_view text)
{
    StarCatalogue catalogue;
    catalogue.stars_.reserve(recordsInUnquotedText(text));
    catalogue.addUnquotedRecords(text.data(), text.data() + text.size(), TextEnds::Here);
    catalogue.finishLoading();
    return catalogue;
}

std::size_t StarCatalogue::estimatedRecords(std::string_view start, std::size_t textBytes)
{
    if (start.empty())
        return 0;
    const double perByte =
        static_cast<double>(recordsInUnquotedText(start)) / static_cast<double>(start.size());
    // A little over, as rows vary: the room never used is never touched.
    return static_cast<std::size_t>(perByte * static_cast<double>(textBytes) * 1.05) + 64;
}

// Records end at LF, CR LF or CR, as in the general reader; without quotes a
// record is one line and its fields are the text between commas, so only
// fields 4-6 are looked at and nothing is copied. A record whose end is not
// yet known (no line end, or a CR that may be followed by LF) waits for more
// text unless the text ends here.
const char* StarCatalogue::addUnquotedRecords(const char* pos, const char* const end, TextEnds textEnds)
{
    const bool textEndsHere = textEnds == TextEnds::Here;
    while (pos < end) {
        // fieldStarts[k] is where field k begins, for the fields up to the last one we read.
        const char* fieldStarts[kFieldsOfAStar + 1];
        fieldStarts[0] = pos;
        std::size_t commas = 0;
        const char* c = pos;
        for (; c < end && !isLineEnd(*c); ++c) {
            if (*c != ',')
                continue;
            if (++commas == kFieldsOfAStar) {
                fieldStarts[commas] = c + 1;
                // Fields past the seventh are not read: on to the line end.
                c = findLineEnd(c, end);
                break;
            }
            fieldStarts[commas] = c + 1;
        }
        const char* const recordEnd = c;
        if (!textEndsHere && (recordEnd == end || (*recordEnd == '\r' && recordEnd + 1 == end)))
            return pos;
        if (rowCount_ > 0) {
            const std::size_t fieldCount = recordEnd == pos ? 0 : commas + 1;
            const long lineNumber = static_cast<long>(rowCount_) + 1;  // no quoted line ends
            if (fieldCount < kFieldsOfAStar) {
                addRecord(fieldCount, {}, {}, {}, lineNumber);
            } else {
                auto field = [&](std::size_t column) {
                    const char* const fieldEnd = column < commas ? fieldStarts[column + 1] - 1 : recordEnd;
                    return std::string_view(fieldStarts[column],
                                            static_cast<std::size_t>(fieldEnd - fieldStarts[column]));
                };
                addRecord(fieldCount, field(kMagnitudeColumn), field(kRaColumn), field(kDecColumn),
                          lineNumber);
            }
        }
        ++rowCount_;
        pos = recordEnd;
        if (pos < end)
            pos += *pos == '\r' && pos + 1 < end && pos[1] == '\n' ? 2 : 1;
    }
    return pos;
}

void StarCatalogue::addRecord(std::size_t fieldCount, std::string_view magnitudeText, std::string_view raText,
                              std::string_view decText, long lineNumber)
{
    if (fieldCount < kFieldsOfAStar) {  // too short to hold the three values
        noteMalformed(lineNumber);
        return;
    }
    if (magnitudeText.empty() || raText.empty() || decText.empty()) {
        ++incompleteRows_;  // a star without one of its values: not drawn, not a fault
        return;
    }
    const auto magnitude = parseDecimal(magnitudeText);
    const auto ra = parseDecimal(raText);
    const auto dec = parseDecimal(decText);
    if (!magnitude || !ra || !dec) {
        noteMalformed(lineNumber);
        return;
    }
    stars_.push_back(CatalogueStar{*magnitude, *ra, *dec});
}

void StarCatalogue::noteMalformed(long lineNumber)
{
    if (malformedRows_++ == 0)
        firstMalformedLine_ = lineNumber;
}

void StarCatalogue::finishLoading()
{
    detailIndex_ = StarDeclinationIndex(stars_, mag093Table());
}

}  // namespace lumivex::data
