/*
 * Splits an event stream into events byte by byte, keeping the unfinished line, the pending event
 * and the line-end state in members so that a chunk may end anywhere. feed() cuts the lines, and
 * takeLine() files each one into the pending event or, at an empty line, moves that event to the
 * output.
 */
#include "info/sse_parser.h"

namespace lumivex::info {

std::vector<SseEvent> SseParser::feed(QByteArrayView bytes)
{
    std::vector<SseEvent> events;
    for (const char byte : bytes) {
        // Without this, the LF of a CRLF would count as an empty line and end the event early,
        // also when it opens the next chunk.
        if (afterCr_) {
            afterCr_ = false;
            if (byte == '\n')
                continue;
        }
        if (byte == '\r' || byte == '\n') {
            afterCr_ = byte == '\r';
            takeLine(events);
            continue;
        }
        line_.append(byte);
    }
    return events;
}

void SseParser::takeLine(std::vector<SseEvent>& events)
{
    QByteArray line = std::move(line_);
    line_.clear();
    // A byte order mark may open the stream and is not part of the first field.
    if (atStreamStart_ && line.startsWith("\xEF\xBB\xBF"))
        line.remove(0, 3);
    atStreamStart_ = false;

    if (line.isEmpty()) {
        if (dataStarted_) {
            // Each data line was stored with a line feed after it, so only the last is dropped:
            // "data: a" then "data: b" gives "a\nb".
            if (pending_.data.endsWith('\n'))
                pending_.data.chop(1);
            events.push_back(std::move(pending_));
        }
        // Reset even when nothing was dispatched, so that the type of an event without data does
        // not pass to the next one.
        pending_ = SseEvent{};
        dataStarted_ = false;
        return;
    }
    if (line.startsWith(':'))
        return;
    const qsizetype colon = line.indexOf(':');
    const QByteArray field = colon < 0 ? line : line.left(colon);
    QByteArray value = colon < 0 ? QByteArray() : line.sliced(colon + 1);
    if (value.startsWith(' '))
        value.remove(0, 1);
    if (field == "data") {
        pending_.data += value + '\n';
        dataStarted_ = true;
    } else if (field == "event") {
        pending_.type = value;
    } else if (field == "id" && !value.contains('\0')) {
        pending_.id = value;
    }
}

}  // namespace lumivex::info
