#pragma once

#include <iosfwd>
#include <memory>
#include <optional>

#include <QString>

#include "info/environment_lookup.h"
#include "info/stream_planner.h"
#include "info/transport_rules.h"

// The start-up step that prepares the description service named by the
// settings value `tool`.
namespace lumivex::info {

enum class DescriptionService { None, Gemini, OpenAi };

struct DescriptionServicePlan {
    DescriptionService service = DescriptionService::None;
    // The key handed to the client; absent: the client finds its own.
    std::optional<QString> keyArgument;

    friend bool operator==(const DescriptionServicePlan&, const DescriptionServicePlan&) = default;
};

// The service a conf.txt tool value names: "google" Gemini, "openai"
// OpenAI (compared exactly), anything else none.
DescriptionService serviceNamedBy(const QString& tool);

// "google": with GEMINI_API_KEY present, Gemini finding its own key; otherwise
// Gemini with the value of google_api_key, except that a google_api_key set
// but empty writes the missing-key message and plans no service. "openai":
// with OPENAI_API_KEY present, OpenAI finding its own key; otherwise OpenAI
// with the value of api_key. Anything else (compared exactly): no service.
// "Present" means set, even to the empty text.
DescriptionServicePlan planDescriptionService(const QString& tool, const EnvironmentLookup& env,
                                              std::ostream& console);

std::unique_ptr<StreamPlanner> createStreamPlanner(const DescriptionServicePlan& plan,
                                                   const EnvironmentLookup& env, HttpOptions http = {});

// plan + create: the service's planner, or none.
std::unique_ptr<StreamPlanner> setUpDescriptionService(const QString& tool, const EnvironmentLookup& env,
                                                       std::ostream& console);

inline constexpr char kDotenvFile[] = ".env";

struct DescriptionServiceStart {
    std::optional<QString> dotenvProblem;  // ./.env exists and cannot be used: why; no client then
    std::unique_ptr<StreamPlanner> client;
};

// The program's start-up step: reads ./.env into a lookup of its own over
// the process environment, then sets up from that lookup.
DescriptionServiceStart startDescriptionService(const QString& tool, std::ostream& console);

}  // namespace lumivex::info
