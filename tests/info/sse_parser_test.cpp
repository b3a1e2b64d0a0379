/*
 * Checks that SseParser gives the same events however the stream is divided between calls to
 * feed(). Each case runs whole, one byte at a time, and cut in two at every position.
 * parseInPieces() does the feeding for all three and collects the events in order. Whether an
 * unfinished event remains at the end is checked only for the whole stream.
 */
#include "info/sse_parser.h"

#include <gtest/gtest.h>

#include "support/qt_printers.h"

namespace lumivex::info {

// Found by argument-dependent lookup, so outside the unnamed namespace.
void PrintTo(const SseEvent& event, std::ostream* out)
{
    *out << "{type \"" << event.type.toStdString() << "\", data \"" << event.data.toStdString() << "\"}";
}

namespace {

struct ParseCase {
    const char* name;
    // Built from string literals, which QByteArray reads up to the first NUL, so a stream with a
    // NUL inside would need an explicit size.
    QByteArray stream;
    std::vector<SseEvent> events;
    // True where the stream stops inside a block. After "data: a", a blank line and "data: b",
    // only "a" is an event; "b" still waits for its blank line and is not delivered.
    bool leavesUnfinished = false;
};
void PrintTo(const ParseCase& c, std::ostream* out)
{
    *out << c.name;
}

// An event with neither type nor id. Cases use it also to show that nothing carries over: "y" has
// no type although an "event: ping" block without data came before it, and a bare "id" line leaves
// the id empty after an earlier "1".
SseEvent data(QByteArray text)
{
    return SseEvent{{}, std::move(text), {}};
}

// Each cut is an offset from the start of the stream, in ascending order and within its size. Cuts
// {2, 5} of 9 bytes feed bytes 0-1, 2-4 and 5-8; no cuts feed the whole stream at once.
std::vector<SseEvent> parseInPieces(const QByteArray& stream, const std::vector<qsizetype>& cuts,
                                    bool* unfinished = nullptr)
{
    // One parser takes all the pieces, since it has to remember a line or character begun in an
    // earlier one.
    SseParser parser;
    std::vector<SseEvent> events;
    qsizetype from = 0;
    for (qsizetype cut : cuts) {
        for (SseEvent& event : parser.feed(QByteArrayView(stream).sliced(from, cut - from)))
            events.push_back(std::move(event));
        from = cut;
    }
    // The rest after the last cut, or everything if there are no cuts.
    for (SseEvent& event : parser.feed(QByteArrayView(stream).sliced(from)))
        events.push_back(std::move(event));
    // Asked only after the last piece, as an event may well be unfinished between pieces.
    if (unfinished)
        *unfinished = parser.hasUnfinishedEvent();
    return events;
}

class SseParserTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(SseParserTest, WholeStreamGivesTheEvents)
{
    bool unfinished = false;
    EXPECT_EQ(parseInPieces(GetParam().stream, {}, &unfinished), GetParam().events);
    EXPECT_EQ(unfinished, GetParam().leavesUnfinished);
}

TEST_P(SseParserTest, OneByteAtATimeGivesTheSameEvents)
{
    std::vector<qsizetype> cuts;
    // Starting at 1 and stopping before the size avoids empty pieces: n bytes get n - 1 cuts and
    // so n pieces of one byte.
    for (qsizetype i = 1; i < GetParam().stream.size(); ++i)
        cuts.push_back(i);
    EXPECT_EQ(parseInPieces(GetParam().stream, cuts), GetParam().events);
}

// Every place a network read could split the stream in two, CR and LF of one
// line end and the bytes of one character included.
TEST_P(SseParserTest, AnySplitInTwoGivesTheSameEvents)
{
    for (qsizetype cut = 1; cut < GetParam().stream.size(); ++cut) {
        // Adds the position to any failure inside the loop, which the case's name alone would not
        // tell.
        SCOPED_TRACE(::testing::Message() << "split after byte " << cut);
        EXPECT_EQ(parseInPieces(GetParam().stream, {cut}), GetParam().events);
    }
}

// The first four cases are the examples of the HTML Living Standard
// (WHATWG), section "Server-sent events", "Parsing an event stream" and
// its examples, with the events it says they fire.
INSTANTIATE_TEST_SUITE_P(
    Streams, SseParserTest,
    ::testing::Values(
        ParseCase{"multi_line_data", "data: YHOO\ndata: +2\ndata: 10\n\n", {data("YHOO\n+2\n10")}},
        ParseCase{"comment_and_ids",
                  ": test stream\n\ndata: first event\nid: 1\n\ndata:second event\nid\n\n"
                  "data:  third event\n\n",
                  {SseEvent{{}, "first event", "1"}, data("second event"), data(" third event")}},
        ParseCase{
            "empty_data_and_unended_block", "data\n\ndata\ndata\n\ndata:", {data(""), data("\n")}, true},
        ParseCase{
            "one_space_after_colon_dropped", "data:test\n\ndata: test\n\n", {data("test"), data("test")}},
        ParseCase{"crlf_line_ends", "data: a\r\ndata: b\r\n\r\ndata: c\r\n\r\n", {data("a\nb"), data("c")}},
        ParseCase{"cr_line_ends", "data: a\rdata: b\r\r", {data("a\nb")}},
        ParseCase{"done_marker_is_plain_data",
                  "data: {\"n\":1}\n\ndata: [DONE]\n\n",
                  {data("{\"n\":1}"), data("[DONE]")}},
        ParseCase{"event_type_and_comment_between_lines",
                  "event: delta\n: keep-alive\ndata: x\n\n",
                  {SseEvent{"delta", "x", {}}}},
        ParseCase{"block_without_data_fires_nothing", "event: ping\n\ndata: y\n\n", {data("y")}},
        ParseCase{
            "japanese_text_kept_whole", "data: {\"t\":\"オリオン座\"}\n\n", {data("{\"t\":\"オリオン座\"}")}},
        ParseCase{"byte_order_mark_at_start",
                  "\xEF\xBB\xBF"
                  "data: x\n\n",
                  {data("x")}},
        ParseCase{"unended_event_is_pending", "data: a\n\ndata: b\n", {data("a")}, true}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumivex::info
