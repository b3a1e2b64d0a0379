#pragma once

#include <functional>
#include <ostream>
#include <vector>

#include <QByteArray>
#include <QString>

#include "info/description_client.h"
#include "info/http_request_runner.h"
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
    std::function<CannedResponse(ServiceKind)> answer;
};
const std::vector<HostileAnswer>& hostileAnswers();
inline void PrintTo(const HostileAnswer& answer, std::ostream* out)
{
    *out << answer.name;
}

// Deadlines short enough for a test; the stalled answer fails after `total`.
info::HttpOptions quickHttpOptions();

// A client of that service for the fake server, using kEchoedKey.
std::unique_ptr<info::DescriptionClient> clientFor(ServiceKind service, const FakeHttpServer& server,
                                                   const info::HttpOptions& http = quickHttpOptions());

}  // namespace lumivex::testing
