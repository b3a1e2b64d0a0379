#pragma once

#include <functional>
#include <optional>

#include <QByteArray>
#include <QString>

// What one server-sent event of a description service's stream says.
namespace lumivex::info {

struct StreamPiece {
    QString text;                    // to append to the answer so far; may be empty
    bool endsAnswer = false;         // the service marked the answer complete
    std::optional<QString> failure;  // the service reported an error in the stream

    friend bool operator==(const StreamPiece&, const StreamPiece&) = default;
};

using StreamEventReader = std::function<StreamPiece(const QByteArray& eventData)>;

// Chat Completions with "stream": true: each event is a chunk whose
// choices[0].delta.content continues the answer; "[DONE]" ends it. Chunks
// without choices (usage) or without content (the role, the finish reason)
// add nothing.
StreamPiece readChatCompletionChunk(const QByteArray& eventData);

// streamGenerateContent with alt=sse: each event is a whole
// GenerateContentResponse whose first candidate's text parts, thought parts
// left out, continue the answer. The stream's close ends it.
StreamPiece readGeneratedContentChunk(const QByteArray& eventData);

}  // namespace lumivex::info
