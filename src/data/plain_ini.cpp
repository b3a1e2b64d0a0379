/*
 * Turns a small INI text into a map of "group/key" strings and back. Reading decodes the whole
 * text first, then passes it line by line to readLine, which carries the current group from one
 * line to the next; the first line it refuses ends the reading without a result. Writing walks the
 * sorted map once, with the same name and value tests.
 */
#include "data/plain_ini.h"

#include <QStringDecoder>
#include <QStringList>

namespace lumivex::data {
namespace {

bool isName(QStringView name)
{
    if (name.isEmpty())
        return false;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
                        u == '_' || u == '-' || u == '.';
        if (!ok)
            return false;
    }
    return true;
}

// "group/key" split in two; the group empty for a key outside any group.
std::pair<QStringView, QStringView> groupAndKey(QStringView fullKey)
{
    // Only the first slash splits: "a/b/c" gives "a" and "b/c", whose slash isName then refuses.
    const qsizetype slash = fullKey.indexOf(u'/');
    if (slash < 0)
        return {QStringView(), fullKey};
    return {fullKey.left(slash), fullKey.mid(slash + 1)};
}

// Read one line into `values`; false when it is not a line of ours.
bool readLine(QStringView line, QString& group, PlainValues& values)
{
    // Trimming also takes off the "\r" of a CRLF ending, as the text is split at "\n" alone.
    line = line.trimmed();
    if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
        return true;
    if (line.startsWith(u'[')) {
        if (!line.endsWith(u']'))
            return false;
        const QStringView name = line.mid(1, line.size() - 2).trimmed();
        if (!isName(name))
            return false;
        // What another INI writer calls the keys outside any group.
        group = name == u"General" ? QString() : name.toString();
        return true;
    }
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0)
        return false;
    const QStringView key = line.left(equals).trimmed();
    if (!isName(key))
        return false;
    const QStringView value = line.mid(equals + 1).trimmed();
    // A repeated key takes the later plain value: "x=1" then "x=2" under [window] leaves
    // "window/x" as "2".
    if (isPlainValue(value))
        values.insert(group.isEmpty() ? key.toString() : group + u'/' + key.toString(), value.toString());
    return true;
}

}  // namespace

bool isPlainValue(QStringView value)
{
    if (value == u"true" || value == u"false")
        return true;
    bool ok = false;
    // Writing the number back also refuses "007", which would return as "7"; 2147483648 already
    // fails in toInt, one past the largest int.
    const int number = value.toInt(&ok);
    // toInt also takes spaces and a "+": plain is only what QString::number writes.
    return ok && value == QString::number(number);
}

std::optional<PlainValues> parsePlainIni(std::string_view utf8Text)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // Making the QString is what runs the decoding, so hasError() has to be asked after it.
    const QString text =
        decoder.decode(QByteArrayView(utf8Text.data(), static_cast<qsizetype>(utf8Text.size())));
    if (decoder.hasError())
        return std::nullopt;
    PlainValues values;
    QString group;
    for (const QStringView line : QStringView(text).tokenize(u'\n'))
        if (!readLine(line, group, values))
            return std::nullopt;
    return values;
}

QByteArray plainIniText(const PlainValues& values)
{
    QString text;
    QString group;
    bool first = true;
    // QMap keeps the keys sorted, so each group's keys come together.
    for (auto entry = values.cbegin(); entry != values.cend(); ++entry) {
        const auto [entryGroup, key] = groupAndKey(entry.key());
        const bool inGroup = entryGroup.isEmpty() || isName(entryGroup);
        if (!inGroup || !isName(key) || !isPlainValue(entry.value()))
            continue;
        // Ungrouped keys share no prefix and can sort between groups: "a", "b/x", "c" writes
        // [General], [b] and [General] again, which readLine accepts.
        if (first || entryGroup != group) {
            if (!first)
                text += u'\n';
            text += u'[' + (entryGroup.isEmpty() ? QStringLiteral("General") : entryGroup.toString()) +
                    QStringLiteral("]\n");
            group = entryGroup.toString();
            first = false;
        }
        text += key.toString() + u'=' + entry.value() + u'\n';
    }
    return text.toUtf8();
}

}  // namespace lumivex::data
