/*
 * Runs one streaming request to its end by pumping the event loop in place, and records which
 * ending signal came. The three handlers fill a local record and count endings: the first stops
 * the wait, and a later one still shows in the count.
 */
#include "support/streamed_answer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include "info/streaming_description.h"

namespace lumivex::testing {

StreamedAnswer askStreaming(info::StreamPlan plan)
{
    using namespace std::chrono_literals;
    // Declared before the request, so the record is destroyed after it and the handlers' reference
    // stays valid.
    StreamedAnswer seen;
    info::StreamingDescription request;
    QObject::connect(&request, &info::StreamingDescription::finished, [&seen](const QString& text) {
        ++seen.endings;
        seen.text = text;
    });
    QObject::connect(&request, &info::StreamingDescription::failed, [&seen](const QString& failure) {
        ++seen.endings;
        seen.failure = failure;
    });
    QObject::connect(&request, &info::StreamingDescription::cutOff,
                     [&seen](const QString& textSoFar, const QString& failure) {
                         ++seen.endings;
                         seen.cutOffText = textSoFar;
                         seen.failure = failure;
                     });
    // The handlers are connected first, so an ending emitted from within start is counted too.
    request.start(std::move(plan));
    const QDeadlineTimer guard(60s);
    while (seen.endings == 0 && !guard.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // Anything already on its way after the ending would show here.
    QCoreApplication::processEvents();
    seen.attempts = request.attempts();
    return seen;
}

}  // namespace lumivex::testing
