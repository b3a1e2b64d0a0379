#include "data/console_text.h"

#include <algorithm>

#include <QChar>

namespace lumivex::data {
namespace {

bool isBidiControl(char16_t c)
{
    // Embeddings and overrides (LRE RLE PDF LRO RLO), isolates (LRI RLI FSI PDI).
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

bool isDropped(char16_t c)
{
    return (c < 0x20 && c != u'\t' && c != u'\n') || (c >= 0x7F && c <= 0x9F) || isBidiControl(c);
}

bool isCombiningMark(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing: return true;
    default: return false;
    }
}

// Cut so that the text with the note has at most `maxChars` characters,
// never between the halves of a surrogate pair.
QString capped(QString text, qsizetype maxChars, QStringView note)
{
    if (text.size() <= maxChars)
        return text;
    qsizetype keep = std::max<qsizetype>(0, maxChars - note.size());
    if (keep > 0 && text[keep - 1].isHighSurrogate())
        --keep;
    text.truncate(keep);
    text.append(note);
    return text;
}

}  // namespace

QString withoutControlCharacters(QStringView text)
{
    QString out;
    out.reserve(text.size());
    qsizetype marksInARow = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\r') {
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                continue;
            out += u'\n';
            marksInARow = 0;
            continue;
        }
        if (isDropped(c))
            continue;
        char32_t codePoint = c;
        const bool pair = QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        if (pair) {
            codePoint = QChar::surrogateToUcs4(c, text[i + 1].unicode());
        } else if (QChar::isSurrogate(c)) {
            // Half a pair: SQLite and some decoders read it together with the
            // character after it, which would then be lost.
            out += QChar(QChar::ReplacementCharacter);
            marksInARow = 0;
            continue;
        }
        if (isCombiningMark(codePoint)) {
            if (++marksInARow > kMaxCombiningMarksInARow) {
                i += pair ? 1 : 0;
                continue;
            }
        } else {
            marksInARow = 0;
        }
        out += text[i];
        if (pair)
            out += text[++i];
    }
    return out;
}

QString consoleSafeText(QStringView text, qsizetype maxChars)
{
    QString line = withoutControlCharacters(text);
    line.replace(u'\n', u' ');
    return capped(std::move(line), maxChars, QStringView(kCutNote));
}

}  // namespace lumivex::data
