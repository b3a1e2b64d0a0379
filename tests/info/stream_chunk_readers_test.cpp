/*
 * Hands the data of single stream events to the two chunk readers and checks the StreamPiece each
 * returns: its text, whether it ends the answer and whether it is a failure. Chunks are read one
 * at a time, with no stream or parser around them. Both suites share ChunkCase and expectPiece(),
 * so the readers are held to the same kind of result for two different JSON shapes.
 */
#include "info/stream_chunk_readers.h"

#include <gtest/gtest.h>

#include "support/qt_printers.h"

namespace lumivex::info {
namespace {

struct ChunkCase {
    const char* name;
    QByteArray eventData;
    // Empty text alone is no failure: chunks that carry only a role, a finish reason or usage
    // figures are expected to give it.
    QString text;
    // Set only for OpenAI's "[DONE]". A finish_reason of "stop" does not end the answer, as a
    // chunk with usage figures may still follow.
    bool endsAnswer = false;
    bool fails = false;
};
void PrintTo(const ChunkCase& c, std::ostream* out)
{
    *out << c.name;
}

// Names have to be unique only within one suite, so "error_object" can appear in both.
std::string caseName(const ::testing::TestParamInfo<ChunkCase>& info)
{
    return info.param.name;
}

// Text and end flag are compared exactly, but of a failure only its presence, so its wording can
// change without touching the cases. A failing chunk must also give no text.
void expectPiece(const StreamPiece& piece, const ChunkCase& expected)
{
    EXPECT_EQ(piece.text, expected.text);
    EXPECT_EQ(piece.endsAnswer, expected.endsAnswer);
    // Prints the reader's own message when a failure appears where none was expected.
    EXPECT_EQ(piece.failure.has_value(), expected.fails)
        << (piece.failure ? piece.failure->toStdString() : "");
}

// Chunk shapes from OpenAI's API reference, "The chat completion chunk
// object": choices[].delta with role, content or refusal, a final chunk
// with finish_reason and an empty delta, and with stream_options.include_usage
// a last chunk whose choices are empty; "data: [DONE]" ends the stream.
class ChatCompletionChunkTest : public ::testing::TestWithParam<ChunkCase> {};

TEST_P(ChatCompletionChunkTest, Reads)
{
    expectPiece(readChatCompletionChunk(GetParam().eventData), GetParam());
}

// "[DONE]" is not valid JSON, so it has to be recognised before parsing; other text that is not
// JSON, such as "oops", is a failure. An empty choices list is accepted, while an error object is
// a failure although it is valid JSON.
INSTANTIATE_TEST_SUITE_P(
    Chunks, ChatCompletionChunkTest,
    ::testing::Values(
        ChunkCase{"role_only",
                  R"({"id":"c1","object":"chat.completion.chunk","choices":[{"index":0,)"
                  R"("delta":{"role":"assistant","content":""},"finish_reason":null}]})",
                  ""},
        ChunkCase{
            "content",
            R"({"object":"chat.completion.chunk","choices":[{"index":0,"delta":{"content":"オリオン"}}]})",
            QStringLiteral("オリオン")},
        ChunkCase{"content_with_line_break", R"({"choices":[{"index":0,"delta":{"content":"座は\n冬の"}}]})",
                  QStringLiteral("座は\n冬の")},
        ChunkCase{"finish_reason_empty_delta",
                  R"({"choices":[{"index":0,"delta":{},"finish_reason":"stop"}]})", ""},
        ChunkCase{"usage_without_choices", R"({"choices":[],"usage":{"prompt_tokens":9,"total_tokens":20}})",
                  ""},
        ChunkCase{"done_marker", "[DONE]", "", true},
        ChunkCase{"error_object", R"({"error":{"message":"The server had an error","type":"server_error"}})",
                  "", false, true},
        ChunkCase{"not_json", "oops", "", false, true}),
    caseName);

// Shapes from the Gemini API reference, "GenerateContentResponse" as sent by
// models.streamGenerateContent with alt=sse: each event a whole response;
// parts flagged "thought" are the model's reasoning, not its answer.
class GeneratedContentChunkTest : public ::testing::TestWithParam<ChunkCase> {};

TEST_P(GeneratedContentChunkTest, Reads)
{
    expectPiece(readGeneratedContentChunk(GetParam().eventData), GetParam());
}

// The texts of all parts are joined in order, leaving out those flagged as thought: of two parts
// only "答え" remains. Missing candidates are not a failure in themselves, as the usage chunk shows,
// but a blockReason is. "[DONE]" has no special meaning for this reader and fails like any other
// text that is not JSON. A chunk with a finishReason still delivers its text and does not set the
// end flag.
INSTANTIATE_TEST_SUITE_P(
    Chunks, GeneratedContentChunkTest,
    ::testing::Values(
        ChunkCase{"one_part",
                  R"({"candidates":[{"content":{"parts":[{"text":"オリオン"}],"role":"model"}}]})",
                  QStringLiteral("オリオン")},
        ChunkCase{"parts_joined",
                  R"({"candidates":[{"content":{"parts":[{"text":"冬の"},{"text":"星座"}]}}]})",
                  QStringLiteral("冬の星座")},
        ChunkCase{
            "thought_left_out",
            R"({"candidates":[{"content":{"parts":[{"text":"考え中","thought":true},{"text":"答え"}]}}]})",
            QStringLiteral("答え")},
        ChunkCase{"last_with_finish_reason",
                  R"({"candidates":[{"content":{"parts":[{"text":"。"}]},"finishReason":"STOP"}],)"
                  R"("usageMetadata":{"totalTokenCount":42}})",
                  QStringLiteral("。")},
        ChunkCase{"usage_only", R"({"usageMetadata":{"promptTokenCount":8}})", ""},
        ChunkCase{"blocked_prompt", R"({"promptFeedback":{"blockReason":"SAFETY"}})", "", false, true},
        ChunkCase{"error_object", R"({"error":{"code":500,"message":"Internal error","status":"INTERNAL"}})",
                  "", false, true},
        ChunkCase{"done_marker_is_not_json", "[DONE]", "", false, true}),
    caseName);

}  // namespace
}  // namespace lumivex::info
