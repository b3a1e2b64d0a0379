#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <QByteArray>
#include <QString>

#include "info/stream_planner.h"
#include "info/transport_rules.h"
#include "support/fake_http_server.h"

namespace lumivex::testing {

enum class ServiceKind { OpenAi, Gemini };
inline void PrintTo(ServiceKind service, std::ostream* out)
{
    *out << (service == ServiceKind::OpenAi ? "OpenAI" : "Gemini");
}

// The key the clients send in these tests; faulty answers echo it back.
inline const QString kEchoedKey = QStringLiteral("sk-SECRET-4f9a2b7c1d");

// Ways a service's answer goes wrong, each with the failure text the
// client must give (`exact` true) or a part of it.
struct ServiceFault {
    const char* name;
    std::function<CannedResponse(ServiceKind)> answer;
    std::function<QString(ServiceKind)> failure;
    bool exact = true;
};
const std::vector<ServiceFault>& serviceFaults();
inline void PrintTo(const ServiceFault& fault, std::ostream* out)
{
    *out << fault.name;
}

// Answers that are legal and well-formed but hostile: floods that once froze
// the window while the panel laid them out, controls meant for a terminal,
// an echo of the key. Each must be shown cleaned and cut.
struct HostileAnswer {
    const char* name;
    std::function<QByteArray()> textJson;  // the answer's text as a JSON string

    // The service's plain answer holding the text.
    CannedResponse answer(ServiceKind service) const;
    // The service's stream holding the text in one event.
    CannedResponse streamedAnswer(ServiceKind service) const;
};
const std::vector<HostileAnswer>& hostileAnswers();
inline void PrintTo(const HostileAnswer& answer, std::ostream* out)
{
    *out << answer.name;
}

// Deadlines short enough for a test; the stalled answer fails after `idle`.
info::HttpOptions quickHttpOptions();

// That service's planner for the fake server, using `key`.
std::unique_ptr<info::StreamPlanner> plannerFor(ServiceKind service, const FakeHttpServer& server,
                                                const info::HttpOptions& http = quickHttpOptions(),
                                                const QString& key = kEchoedKey);

// The name every failure of that service starts with.
QString serviceName(ServiceKind service);

// The test case name part of a service: "OpenAi", "Gemini".
std::string caseNameOf(ServiceKind service);

}  // namespace lumivex::testing
