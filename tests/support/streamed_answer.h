#pragma once

#include <optional>

#include <QString>

#include "info/stream_plan.h"

namespace lumivex::testing {

// How one streamed description request ended, as its signals told it.
struct StreamedAnswer {
    int endings = 0;                    // signals that ended it; one, unless something is wrong
    std::optional<QString> text;        // finished(): the whole answer
    std::optional<QString> failure;     // failed() or cutOff(): the text for the console
    std::optional<QString> cutOffText;  // cutOff(): what had arrived
    int attempts = 0;

    bool ok() const { return text.has_value(); }
};

// Starts `plan` on a StreamingDescription and runs the event loop until it
// ends; `endings` stays 0 if it never does within a minute (a hang guard,
// not a timing check).
StreamedAnswer askStreaming(info::StreamPlan plan);

}  // namespace lumivex::testing
