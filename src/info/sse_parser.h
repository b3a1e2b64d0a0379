#pragma once

#include <vector>

#include <QByteArray>
#include <QByteArrayView>

// Reads a text/event-stream body as it arrives, in chunks of any size.
namespace lumivex::info {

struct SseEvent {
    QByteArray type;  // the "event:" field; empty means "message"
    QByteArray data;  // "data:" lines joined with line feeds, still UTF-8
    QByteArray id;

    friend bool operator==(const SseEvent&, const SseEvent&) = default;
};

// Follows the event-stream rules of the HTML Living Standard (WHATWG,
// "Server-sent events", interpreting an event stream): lines end in CRLF,
// LF or CR; a line starting with ':' is a comment; one space after the
// field's colon is dropped; an empty line ends an event, and an event without
// data is not dispatched. Bytes are kept as they are, so a character split
// between chunks arrives whole.
class SseParser {
public:
    // The events completed by `bytes`.
    std::vector<SseEvent> feed(QByteArrayView bytes);

    // True while an event has data that no empty line has ended yet; at the
    // end of the stream that data is discarded, as the standard says.
    bool hasUnfinishedEvent() const { return !line_.isEmpty() || dataStarted_; }

private:
    void takeLine(std::vector<SseEvent>& events);

    QByteArray line_;
    bool afterCr_ = false;  // the last byte was CR: an LF right after it ends nothing
    bool atStreamStart_ = true;
    bool dataStarted_ = false;
    SseEvent pending_;
};

}  // namespace lumivex::info
