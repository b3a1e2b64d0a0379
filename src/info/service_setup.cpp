#include "info/service_setup.h"

#include <ostream>

#include "info/dotenv.h"
#include "info/gemini_client.h"
#include "info/openai_client.h"

namespace lumivex::info {

namespace {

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
        if (key && key->isEmpty()) {
            console << "APIキーが設定されていません。\n\n" << std::flush;
            return {};
        }
        return {DescriptionService::Gemini, key};
    }
    if (named == DescriptionService::OpenAi) {
        if (isPresent(env, "OPENAI_API_KEY"))
            return {DescriptionService::OpenAi, std::nullopt};
        return {DescriptionService::OpenAi, env(QStringLiteral("api_key"))};
    }
    return {};
}

std::unique_ptr<DescriptionClient> createDescriptionClient(const DescriptionServicePlan& plan,
                                                           const EnvironmentLookup& env, HttpOptions http)
{
    switch (plan.service) {
    case DescriptionService::Gemini:
        return std::make_unique<GeminiClient>(
            GeminiClient::connectionFrom(plan.keyArgument, env, std::move(http)));
    case DescriptionService::OpenAi:
        return std::make_unique<OpenAiClient>(
            OpenAiClient::connectionFrom(plan.keyArgument, env, std::move(http)));
    case DescriptionService::None: break;
    }
    return nullptr;
}

std::unique_ptr<DescriptionClient> setUpDescriptionService(const QString& tool, const EnvironmentLookup& env,
                                                           std::ostream& console)
{
    return createDescriptionClient(planDescriptionService(tool, env, console), env);
}

DescriptionServiceStart startDescriptionService(const QString& tool, std::ostream& console)
{
    const DotenvFileLoad dotenv =
        loadDotenvFile(QString::fromLatin1(kDotenvFile), processEnvironment(), console);
    if (dotenv.problem)
        return {dotenv.problem, nullptr};
    return {std::nullopt, setUpDescriptionService(tool, dotenv.environment, console)};
}

}  // namespace lumivex::info
