#include "info/markdown_settled_part.h"

#include <QChar>

namespace lumivex::info {
namespace {

bool isBlank(QStringView line)
{
    return line.trimmed().isEmpty();
}

// Up to three spaces of indent, as Markdown allows before a block's marker.
QStringView withoutSmallIndent(QStringView line)
{
    qsizetype spaces = 0;
    while (spaces < 3 && spaces < line.size() && line[spaces] == u' ')
        ++spaces;
    return line.sliced(spaces);
}

// "[label]: destination", which names a link for the whole text.
bool isReferenceDefinition(QStringView line)
{
    const QStringView rest = withoutSmallIndent(line);
    if (!rest.startsWith(u'['))
        return false;
    const qsizetype close = rest.indexOf(u"]:");
    return close > 1;
}

// A run of three or more backticks or tildes opening or closing a fence.
qsizetype fenceLength(QStringView line, QChar& mark)
{
    const QStringView rest = withoutSmallIndent(line);
    if (rest.isEmpty() || (rest[0] != u'`' && rest[0] != u'~'))
        return 0;
    qsizetype run = 0;
    while (run < rest.size() && rest[run] == rest[0])
        ++run;
    if (run < 3)
        return 0;
    mark = rest[0];
    return run;
}

// A line whose block nothing before it can continue, and that continues nothing.
bool opensABlockOfItsOwn(QStringView line)
{
    if (line.isEmpty())
        return false;
    const QChar first = line[0];
    if (first.isSpace() || first.isDigit())
        return false;  // an indented continuation, or an ordered list item
    switch (first.unicode()) {
    case u'-':
    case u'*':
    case u'+':  // a list item, which may join the list before
    case u'>':  // a quote
    case u'[':  // a reference definition
        return false;
    default: return true;
    }
}

}  // namespace

qsizetype settledMarkdownLength(QStringView markdown)
{
    qsizetype settled = 0;
    bool previousBlank = false;
    bool inFence = false;
    QChar fenceMark;
    qsizetype fenceRun = 0;
    qsizetype start = 0;
    while (start < markdown.size()) {
        const qsizetype lineFeed = markdown.indexOf(u'\n', start);
        const qsizetype end = lineFeed < 0 ? markdown.size() : lineFeed;
        const QStringView line = markdown.sliced(start, end - start);
        if (isReferenceDefinition(line))
            return 0;
        if (!inFence && previousBlank && opensABlockOfItsOwn(line))
            settled = start;
        QChar mark;
        const qsizetype run = fenceLength(line, mark);
        if (!inFence && run > 0) {
            inFence = true;
            fenceMark = mark;
            fenceRun = run;
        } else if (inFence && run >= fenceRun && mark == fenceMark &&
                   isBlank(withoutSmallIndent(line).sliced(run))) {
            inFence = false;
        }
        previousBlank = isBlank(line);
        start = end + 1;
    }
    return settled;
}

}  // namespace lumivex::info
