#include "info/safe_text.h"

#include <QList>

namespace lumivex::info {
namespace {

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

QString panelSafeAnswer(QStringView text)
{
    // Cut long before the work below: a hostile answer can be millions of characters.
    const QStringView head = text.left(kPanelAnswerChars * 4);
    QString kept = withBlankRunsCollapsed(data::withoutControlCharacters(head));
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
