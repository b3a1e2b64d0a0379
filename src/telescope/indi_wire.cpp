/*
 * Turns property news into tab-separated text lines and reads such lines back as records. Going
 * out, propertyLine gathers the fields, lineOf escapes and joins them, and the finished line is
 * read back with childRecordOf so that a record the reader would refuse is not sent. Coming in,
 * fieldsOf splits and unescapes, childRecordOf picks the record by its first field, and propertyOf
 * checks the rest. A reading step that meets malformed input returns nothing, and the whole line
 * is refused. The functions keep no state between calls.
 */
#include "telescope/indi_wire.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace lumivex::telescope::wire {
namespace {

// The cast matters where char is signed: the UTF-8 byte 0xC3 would be negative, count as below
// 0x20 and be escaped.
bool needsEscape(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F || c == '%';
}

// Gives -1 for a character that is no hex digit; lower case is read too, though escaped writes
// upper case.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Compares with stateName's own output, so the two directions cannot drift apart; the match is
// exact, case included.
std::optional<PropertyState> stateOf(const QByteArray& name)
{
    for (const PropertyState state :
         {PropertyState::Idle, PropertyState::Ok, PropertyState::Busy, PropertyState::Alert}) {
        if (name == stateName(state))
            return state;
    }
    return std::nullopt;
}

// The size counts bytes after unescaping, not characters or the longer %XX form.
bool isName(const QByteArray& name)
{
    return !name.isEmpty() && name.size() <= kMaxNameBytes;
}

// The text of a field that passed isName or the text cap: valid UTF-8 was
// sent, anything else shows as U+FFFD.
QString textOf(const QByteArray& bytes)
{
    return QString::fromUtf8(bytes);
}

std::optional<PropertyNews> propertyOf(const QByteArrayList& fields)
{
    // kind, device, property, state, then the elements.
    if (fields.size() < 4 || !isName(fields[1]) || !isName(fields[2]))
        return std::nullopt;
    const std::optional<PropertyState> state = stateOf(fields[3]);
    if (!state)
        return std::nullopt;
    PropertyNews news;
    news.device = textOf(fields[1]);
    news.name = textOf(fields[2]);
    news.state = *state;
    const qsizetype elementFields = fields.size() - 4;
    if (fields[0] == "switch") {
        if (elementFields > kMaxElements)
            return std::nullopt;
        news.kind = PropertyKind::Switch;
        for (qsizetype i = 4; i < fields.size(); ++i) {
            if (!isName(fields[i]))
                return std::nullopt;
            news.switchesOn << textOf(fields[i]);
        }
        return news;
    }
    // Names and values come in pairs: a number record with RA and DEC has 8 fields, 4 of them
    // elements, so 2 pairs. An odd count means a value is missing.
    if (elementFields % 2 != 0 || elementFields / 2 > kMaxElements)
        return std::nullopt;
    const bool numbers = fields[0] == "number";
    news.kind = numbers ? PropertyKind::Number : PropertyKind::Text;
    for (qsizetype i = 4; i < fields.size(); i += 2) {
        if (!isName(fields[i]))
            return std::nullopt;
        if (numbers) {
            const std::optional<double> value = numberOf(fields[i + 1]);
            if (!value)
                return std::nullopt;
            // A repeated element name replaces the earlier value.
            news.numbers.insert(textOf(fields[i]), *value);
        } else {
            if (fields[i + 1].size() > kMaxTextBytes)
                return std::nullopt;
            news.texts.insert(textOf(fields[i]), textOf(fields[i + 1]));
        }
    }
    return news;
}

}  // namespace

QByteArray escaped(const QByteArray& field)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    QByteArray out;
    out.reserve(field.size());
    for (const char c : field) {
        if (!needsEscape(c)) {
            out += c;
            continue;
        }
        const auto byte = static_cast<unsigned char>(c);
        out += '%';
        out += kHex[byte >> 4];
        out += kHex[byte & 0xF];
    }
    return out;
}

std::optional<QByteArray> unescaped(const QByteArray& field)
{
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const char c = field[i];
        if (c != '%') {
            // A control byte must arrive as %XX; a bare one makes the field malformed.
            if (needsEscape(c))
                return std::nullopt;
            out += c;
            continue;
        }
        // Both digits must be there: in "%4" i is 0, and 0 + 2 reaches the size 2, so it is
        // refused.
        if (i + 2 >= field.size())
            return std::nullopt;
        const int high = hexValue(field[i + 1]);
        const int low = hexValue(field[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // "%09" gives 0 * 16 + 9, a tab.
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

QByteArray lineOf(const QByteArrayList& fields)
{
    QByteArray line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += '\t';
        line += escaped(fields[i]);
    }
    line += '\n';
    return line;
}

std::optional<QByteArrayList> fieldsOf(const QByteArray& line)
{
    // The newline is already off, so 16383 bytes is the most: with it the line is 16384.
    if (line.size() >= kMaxLineBytes)
        return std::nullopt;
    QByteArrayList fields;
    // Splitting comes before unescaping, so a tab inside a field, still "%09" here, does not cut
    // it. An empty line gives one empty field.
    for (const QByteArray& raw : line.split('\t')) {
        std::optional<QByteArray> field = unescaped(raw);
        if (!field)
            return std::nullopt;
        fields << std::move(*field);
    }
    return fields;
}

QByteArray stateName(PropertyState state)
{
    switch (state) {
    case PropertyState::Idle: return "Idle";
    case PropertyState::Ok: return "Ok";
    case PropertyState::Busy: return "Busy";
    case PropertyState::Alert: return "Alert";
    }
    return "Idle";
}

QByteArray numberText(double value)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value > 0 ? "inf" : "-inf";
    char text[40];
    // Seventeen significant digits bring the same double back; the longest form, such as
    // -1.7976931348623157e+308, takes 24 characters and fits.
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

std::optional<double> numberOf(const QByteArray& text)
{
    if (text == "nan")
        return std::numeric_limits<double>::quiet_NaN();
    if (text == "inf")
        return std::numeric_limits<double>::infinity();
    if (text == "-inf")
        return -std::numeric_limits<double>::infinity();
    if (text.isEmpty() || text.size() > 40)
        return std::nullopt;
    bool ok = false;
    const double value = text.toDouble(&ok);
    // A number too large for a double, such as 1e999, is refused; infinity must be spelled as
    // above.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QByteArray propertyLine(const PropertyNews& news)
{
    const QByteArray device = news.device.toUtf8();
    const QByteArray name = news.name.toUtf8();
    if (!isName(device) || !isName(name))
        return {};
    static constexpr const char* kKinds[] = {"number", "switch", "text"};
    // kKinds is indexed by PropertyKind, so its order must follow the enum's.
    QByteArrayList fields{kKinds[static_cast<int>(news.kind)], device, name, stateName(news.state)};
    switch (news.kind) {
    case PropertyKind::Number:
        for (auto it = news.numbers.cbegin(); it != news.numbers.cend(); ++it)
            fields << it.key().toUtf8() << numberText(it.value());
        break;
    case PropertyKind::Switch:
        for (const QString& on : news.switchesOn)
            fields << on.toUtf8();
        break;
    case PropertyKind::Text:
        // Long text is cut rather than losing the record; the cut counts bytes and may split a
        // character, which then reads as U+FFFD.
        for (auto it = news.texts.cbegin(); it != news.texts.cend(); ++it)
            fields << it.key().toUtf8() << it.value().toUtf8().left(kMaxTextBytes);
        break;
    }
    const QByteArray line = lineOf(fields);
    // Checked as the viewer will: an element too many or too long drops the record.
    if (line.size() > kMaxLineBytes || !childRecordOf(line.chopped(1)))
        return {};
    return line;
}

std::optional<ChildRecord> childRecordOf(const QByteArray& line)
{
    const std::optional<QByteArrayList> fields = fieldsOf(line);
    if (!fields || fields->isEmpty())
        return std::nullopt;
    const QByteArray& kind = fields->front();
    if (fields->size() == 1) {
        if (kind == "connected")
            return Signal::Connected;
        if (kind == "refused")
            return Signal::Refused;
        if (kind == "lost")
            return Signal::Lost;
        if (kind == "alive")
            return Signal::Alive;
        return std::nullopt;
    }
    // Another version number falls through to the end and gives no record.
    if (kind == "hello" && fields->size() == 2 && (*fields)[1] == QByteArray::number(kVersion))
        return Signal::Hello;
    if (kind == "fault" && fields->size() == 2 && (*fields)[1] == "memory")
        return Signal::OutOfMemory;
    if (kind == "number" || kind == "switch" || kind == "text") {
        if (std::optional<PropertyNews> news = propertyOf(*fields))
            return ChildRecord{std::move(*news)};
    }
    return std::nullopt;
}

}  // namespace lumivex::telescope::wire
