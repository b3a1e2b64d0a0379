#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>

#include <QString>

#include "info/service_reply.h"

namespace lumivex::fuzzing {

// Runs one service's reply reading on an answer made from the input: its
// first byte picks the HTTP status, the rest is the body. Whatever the
// body, the result is text or a failure that names the service and never
// shows the key.
inline void readArbitraryReply(QStringView service, const info::ReplyReader& read, const std::uint8_t* data,
                               std::size_t size)
{
    static constexpr int statuses[] = {200, 201, 400, 401, 404, 429, 500, 503};
    const QString apiKey = QStringLiteral("sk-FUZZ-7c41");
    info::HttpOutcome outcome;
    outcome.kind = info::HttpOutcome::Kind::Answered;
    outcome.status = size == 0 ? 200 : statuses[data[0] % std::size(statuses)];
    if (size > 1)
        outcome.body = QByteArray(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));

    const info::DescriptionResult result =
        info::readServiceReply(service, outcome, info::RequestDeadlines{}, apiKey, read);
    if (result.ok() == !result.failure.isEmpty())
        std::abort();
    if (result.ok() && (outcome.status < 200 || outcome.status > 299))
        std::abort();
    if (!result.ok() && (!result.failure.startsWith(service) || result.failure.contains(apiKey)))
        std::abort();
}

}  // namespace lumivex::fuzzing
