#pragma once

#include <QString>

#include "info/stream_plan.h"

namespace lumivex::info {

// A language-model service's form of the description question: what to
// send, and how to read what comes back, for a StreamingDescription.
class StreamPlanner {
public:
    virtual ~StreamPlanner() = default;

    virtual StreamPlan streamPlan(const QString& model, const QString& prompt) const = 0;
};

}  // namespace lumivex::info
