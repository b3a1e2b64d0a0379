#pragma once

#include <QString>
#include <functional>

#include "info/stream_plan.h"

namespace lumivex::info {

// How a description request's answer arrives, told on the thread's own event
// loop (see StreamingDescription, which says them as signals).
struct DescriptionStreamEvents {
    std::function<void(const QString& piece, const QString& textSoFar)> textAppended;
    std::function<void(const QString& text)> finished;
    std::function<void(const QString& failure)> failed;
    std::function<void(const QString& textSoFar, const QString& failure)> cutOff;
};

// The request itself, over Qt's network code. That code and the libraries it
// brings are the largest part of what the window does not need to open, so it
// lives in a module of its own, loaded on the first request
// (info/network_module.h).
class DescriptionTransport {
public:
    virtual ~DescriptionTransport() = default;
    virtual void start(StreamPlan plan) = 0;
    virtual void cancel() = 0;
    virtual bool isRunning() const = 0;
    virtual const QString& text() const = 0;
    virtual int attempts() const = 0;
};

// The module's one entry. Owned by the caller.
using MakeDescriptionTransportEntry = DescriptionTransport* (*)(const DescriptionStreamEvents* events);
inline constexpr const char* kMakeDescriptionTransportEntryName = "lumivexMakeDescriptionTransport";

}  // namespace lumivex::info
