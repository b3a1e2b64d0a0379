#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

#include "info/http_request.h"
#include "info/service_reply.h"
#include "info/stream_chunk_readers.h"
#include "info/transport_rules.h"

// Everything a streaming description request needs from the service's
// client: what to send, and how to read what comes back.
namespace lumivex::info {

struct StreamPlan {
    QString service;  // "OpenAI", "Gemini": starts every failure text
    QString apiKey;   // sent in the request's own header only; masked out of failure texts
    HttpOptions http;
    HttpRequest request;
    QByteArray body;
    // Set: the request cannot be sent (no key, a model name that is not allowed).
    std::optional<QString> cannotSend;
    // OpenAI ends its stream with "data: [DONE]"; Gemini just closes it.
    bool endsAtDone = false;
    StreamEventReader readEvent;
    // A 2xx answer that is one JSON object rather than a stream (a local
    // server that does not stream).
    ReplyReader readWhole;
};

}  // namespace lumivex::info
