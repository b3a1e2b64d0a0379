/*
 * Turns the settings' tool value and an environment lookup into a stream planner in two steps: a
 * plan that names the service and perhaps a key, then the planner built from that plan. The
 * start-up entry loads the dotenv file first, and every key read after that goes through the
 * lookup which the load returned, not straight to the process environment. A null planner means no
 * service, while a dotenv problem is handed back on its own and ends the start-up before planning.
 */
#include "info/service_setup.h"

#include <ostream>

#include "info/dotenv.h"
#include "info/gemini_stream_planner.h"
#include "info/openai_stream_planner.h"

namespace lumivex::info {

namespace {

// Looks only at whether the variable is set: GEMINI_API_KEY="" counts as present, and
// google_api_key is then not read.
bool isPresent(const EnvironmentLookup& env, const char* name)
{
    return env(QString::fromLatin1(name)).has_value();
}

}  // namespace

DescriptionService serviceNamedBy(const QString& tool)
{
    if (tool == u"google")
        return DescriptionService::Gemini;
    if (tool == u"openai")
        return DescriptionService::OpenAi;
    return DescriptionService::None;
}

DescriptionServicePlan planDescriptionService(const QString& tool, const EnvironmentLookup& env,
                                              std::ostream& console)
{
    const DescriptionService named = serviceNamedBy(tool);
    if (named == DescriptionService::Gemini) {
        if (isPresent(env, "GEMINI_API_KEY"))
            return {DescriptionService::Gemini, std::nullopt};
        const std::optional<QString> key = env(QStringLiteral("google_api_key"));
        // Unset and empty part ways here. An unset key still plans Gemini, with keyArgument
        // absent; a key set to "" writes the message and returns the default plan, whose service
        // is None.
        if (key && key->isEmpty()) {
            console << "APIキーが設定されていません。\n\n" << std::flush;
            return {};
        }
        return {DescriptionService::Gemini, key};
    }
    if (named == DescriptionService::OpenAi) {
        if (isPresent(env, "OPENAI_API_KEY"))
            return {DescriptionService::OpenAi, std::nullopt};
        // An empty api_key is passed on as an empty keyArgument, with no message from here.
        return {DescriptionService::OpenAi, env(QStringLiteral("api_key"))};
    }
    return {};
}

std::unique_ptr<StreamPlanner> createStreamPlanner(const DescriptionServicePlan& plan,
                                                   const EnvironmentLookup& env, HttpOptions http)
{
    switch (plan.service) {
    case DescriptionService::Gemini:
        return std::make_unique<GeminiStreamPlanner>(
            GeminiStreamPlanner::connectionFrom(plan.keyArgument, env, std::move(http)));
    case DescriptionService::OpenAi:
        return std::make_unique<OpenAiStreamPlanner>(
            OpenAiStreamPlanner::connectionFrom(plan.keyArgument, env, std::move(http)));
    case DescriptionService::None: break;
    }
    return nullptr;
}

std::unique_ptr<StreamPlanner> setUpDescriptionService(const QString& tool, const EnvironmentLookup& env,
                                                       std::ostream& console)
{
    return createStreamPlanner(planDescriptionService(tool, env, console), env);
}

DescriptionServiceStart startDescriptionService(const QString& tool, std::ostream& console)
{
    const DotenvFileLoad dotenv =
        loadDotenvFile(QString::fromLatin1(kDotenvFile), processEnvironment(), console);
    // Returning before planning keeps the missing-key message off the console when the dotenv file
    // itself is the problem.
    if (dotenv.problem)
        return {dotenv.problem, nullptr};
    return {std::nullopt, setUpDescriptionService(tool, dotenv.environment, console)};
}

}  // namespace lumivex::info
