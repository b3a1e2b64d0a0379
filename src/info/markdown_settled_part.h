#pragma once

#include <QStringView>

namespace lumivex::info {

// How much of a Markdown text that is still growing reads the same whatever
// follows: the part up to the start of the last line that opens a block of
// its own after a blank line, outside a fenced code block, and that no later
// line can join (no indent, no list item, no quote). Laying out that part
// once and only the rest again gives the same result as laying out the whole.
// A link reference definition anywhere can change any earlier link, so then
// nothing is settled.
qsizetype settledMarkdownLength(QStringView markdown);

}  // namespace lumivex::info
