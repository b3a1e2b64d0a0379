#include "info/safe_text.h"

#include <algorithm>

#include <QChar>
#include <QList>

namespace lumivex::info {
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

// Line breaks as LF (CR LF and lone CR), the dropped characters left out,
// combining marks past kMaxCombiningMarksInARow left out, a lone surrogate
// made U+FFFD.
QString withoutControls(QStringView text)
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

bool isBlank(QStringView line)
{
    return line.trimmed().isEmpty();
}

// Runs of blank lines made one (empty) blank line.
QString withBlankRunsCollapsed(const QString& text)
{
    QString out;
    out.reserve(text.size());
    bool first = true;
    bool previousBlank = false;
    for (const QStringView line : QStringView(text).split(u'\n')) {
        const bool blank = isBlank(line);
        if (blank && previousBlank)
            continue;
        if (!first)
            out += u'\n';
        out += blank ? QStringView() : line;
        first = false;
        previousBlank = blank;
    }
    return out;
}

}  // namespace

QString consoleSafeText(QStringView text, qsizetype maxChars)
{
    QString line = withoutControls(text);
    line.replace(u'\n', u' ');
    return capped(std::move(line), maxChars, QStringView(kCutNote));
}

QString panelSafeAnswer(QStringView text)
{
    // Cut long before the work below: a hostile answer can be millions of characters.
    const QStringView head = text.left(kPanelAnswerChars * 4);
    QString kept = withBlankRunsCollapsed(withoutControls(head));
    if (kept.size() <= kPanelAnswerChars && head.size() == text.size())
        return kept;
    // The note goes on a line of its own after what is kept.
    const QString note = QStringLiteral("\n") + QString::fromUtf16(kCutNote);
    if (kept.size() + note.size() > kPanelAnswerChars) {
        qsizetype keep = kPanelAnswerChars - note.size();
        if (kept[keep - 1].isHighSurrogate())
            --keep;
        kept.truncate(keep);
    }
    while (!kept.isEmpty() && kept.back().isSpace())
        kept.chop(1);
    return kept.isEmpty() ? QString::fromUtf16(kCutNote) : kept + note;
}

}  // namespace lumivex::info
