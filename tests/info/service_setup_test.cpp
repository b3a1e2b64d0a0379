/*
 * Checks how a tool name and the environment decide which description service is used and with
 * which key. planDescriptionService makes the choice, setUpDescriptionService creates the matching
 * client, and connectionFrom finds the key and base URL for a client. The environment is a map
 * behind a lookup function, so the variables of the real process play no part. One table drives
 * both start-up tests, which keeps the plan and the created client in step.
 */
#include "info/service_setup.h"

#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "info/gemini_stream_planner.h"
#include "info/openai_stream_planner.h"
#include "support/case_name.h"
#include "support/qt_printers.h"

namespace lumivex::info {
namespace {

using Variables = std::map<QString, QString>;

EnvironmentLookup lookupIn(const Variables& variables)
{
    // The map is captured by value because callers pass temporaries such as lookupIn({}), which
    // are gone before the lookup is used.
    return [variables](const QString& name) -> std::optional<QString> {
        const auto it = variables.find(name);
        // A variable that is missing gives nullopt and one that is set but empty gives an empty
        // string. The tables below depend on that difference.
        return it == variables.end() ? std::nullopt : std::optional<QString>(it->second);
    };
}

const char* const missingKeyMessage = "APIキーが設定されていません。\n\n";

struct StartUpCase {
    const char* name;
    const char* tool;
    Variables environment;
    // A keyArgument of nullopt means that no key is passed and the client looks for its own; an
    // empty string is a key that is passed, though empty.
    DescriptionServicePlan plan;
    // Rows that leave this out expect nothing to be printed.
    const char* console = "";
};

constexpr auto Gemini = DescriptionService::Gemini;
constexpr auto OpenAi = DescriptionService::OpenAi;
constexpr auto None = DescriptionService::None;

// For "google", GEMINI_API_KEY decides first and counts even when empty: no key is passed. Next
// comes google_api_key: "k" is passed on, but an empty value gives no service and the message.
// With neither set, Gemini is still chosen. For "openai", OPENAI_API_KEY comes first in the same
// way, but an empty api_key is passed on without a message. Tool names have to match exactly, so
// "Google" and " google" give no service and no message.
const StartUpCase startUpCases[] = {
    {"google_gemini_key_set",
     "google",
     {{"GEMINI_API_KEY", "g"}, {"google_api_key", "k"}},
     {Gemini, std::nullopt}},
    {"google_gemini_key_empty_counts_as_present", "google", {{"GEMINI_API_KEY", ""}}, {Gemini, std::nullopt}},
    {"google_gemini_key_hides_empty_google_api_key",
     "google",
     {{"GEMINI_API_KEY", "g"}, {"google_api_key", ""}},
     {Gemini, std::nullopt}},
    {"google_google_api_key_passed", "google", {{"google_api_key", "k"}}, {Gemini, "k"}},
    {"google_google_api_key_empty",
     "google",
     {{"google_api_key", ""}},
     {None, std::nullopt},
     missingKeyMessage},
    {"google_no_variables", "google", {}, {Gemini, std::nullopt}},
    {"google_ignores_other_spellings",
     "google",
     {{"GOOGLE_API_KEY", "x"}, {"Google_Api_Key", ""}},
     {Gemini, std::nullopt}},
    {"openai_openai_key_set", "openai", {{"OPENAI_API_KEY", "o"}, {"api_key", "a"}}, {OpenAi, std::nullopt}},
    {"openai_openai_key_empty_counts_as_present",
     "openai",
     {{"OPENAI_API_KEY", ""}, {"api_key", "a"}},
     {OpenAi, std::nullopt}},
    {"openai_api_key_passed", "openai", {{"api_key", "a"}}, {OpenAi, "a"}},
    {"openai_api_key_empty_passed_without_message", "openai", {{"api_key", ""}}, {OpenAi, ""}},
    {"openai_no_variables", "openai", {}, {OpenAi, std::nullopt}},
    {"openai_ignores_google_variables", "openai", {{"google_api_key", ""}}, {OpenAi, std::nullopt}},
    {"capital_google", "Google", {{"google_api_key", ""}}, {None, std::nullopt}},
    {"capital_openai", "OPENAI", {{"OPENAI_API_KEY", "o"}}, {None, std::nullopt}},
    {"blank_around_tool", " google", {{"google_api_key", ""}}, {None, std::nullopt}},
    {"empty_tool", "", {{"google_api_key", ""}, {"OPENAI_API_KEY", "o"}}, {None, std::nullopt}},
    {"other_tool", "claude", {}, {None, std::nullopt}},
};

class StartUpTest : public ::testing::TestWithParam<StartUpCase> {};

TEST_P(StartUpTest, ConsultsTheVariablesOfTheTool)
{
    const StartUpCase& c = GetParam();
    std::ostringstream console;
    const DescriptionServicePlan plan =
        planDescriptionService(QString::fromUtf8(c.tool), lookupIn(c.environment), console);
    EXPECT_EQ(plan.service, c.plan.service);
    EXPECT_EQ(plan.keyArgument, c.plan.keyArgument);
    // The whole output is compared, so a message printed twice or in a case that expects silence
    // fails too.
    EXPECT_EQ(console.str(), c.console);
}

TEST_P(StartUpTest, CreatesTheClientOfThePlan)
{
    const StartUpCase& c = GetParam();
    std::ostringstream console;
    // Runs the same rows through the function that also creates the client, so its choice has to
    // agree with the plan checked above.
    const std::unique_ptr<StreamPlanner> client =
        setUpDescriptionService(QString::fromUtf8(c.tool), lookupIn(c.environment), console);
    switch (c.plan.service) {
    case DescriptionService::None: EXPECT_EQ(client, nullptr); break;
    case DescriptionService::Gemini:
        // dynamic_cast of a null pointer gives null, so this fails for a missing client as well as
        // for one of the wrong type.
        EXPECT_NE(dynamic_cast<GeminiStreamPlanner*>(client.get()), nullptr);
        break;
    case DescriptionService::OpenAi:
        EXPECT_NE(dynamic_cast<OpenAiStreamPlanner*>(client.get()), nullptr);
        break;
    }
    EXPECT_EQ(console.str(), c.console);
}

INSTANTIATE_TEST_SUITE_P(Table, StartUpTest, ::testing::ValuesIn(startUpCases), testing::CaseName());

struct KeyCase {
    const char* name;
    std::optional<QString> keyArgument;
    Variables environment;
    // Both clients are asked with the same argument and environment; an empty string here means
    // that no key was found.
    const char* openAiKey;
    const char* geminiKey;
};

// An argument wins over the variables even when it is empty: "" gives no key although both
// variables are set. Without an argument, OpenAI reads OPENAI_API_KEY, and Gemini reads
// GOOGLE_API_KEY and then GEMINI_API_KEY, so "g" wins over "m". An empty variable counts as unset
// here, unlike in the start-up table. The lower-case names are not read at this stage; their
// values reach a client only as the argument.
const KeyCase keyCases[] = {
    {"argument_wins", "arg", {{"OPENAI_API_KEY", "o"}, {"GOOGLE_API_KEY", "g"}}, "arg", "arg"},
    {"empty_argument_is_no_key", "", {{"OPENAI_API_KEY", "o"}, {"GOOGLE_API_KEY", "g"}}, "", ""},
    {"own_variables",
     std::nullopt,
     {{"OPENAI_API_KEY", "o"}, {"GOOGLE_API_KEY", "g"}, {"GEMINI_API_KEY", "m"}},
     "o",
     "g"},
    {"gemini_falls_back_to_gemini_api_key", std::nullopt, {{"GEMINI_API_KEY", "m"}}, "", "m"},
    {"empty_variables_count_as_unset",
     std::nullopt,
     {{"OPENAI_API_KEY", ""}, {"GOOGLE_API_KEY", ""}, {"GEMINI_API_KEY", "m"}},
     "",
     "m"},
    {"nothing_set", std::nullopt, {{"api_key", "a"}, {"google_api_key", "k"}}, "", ""},
};

class ClientKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ClientKeyTest, ClientWithoutKeyArgumentFindsItsOwn)
{
    const KeyCase& c = GetParam();
    const EnvironmentLookup env = lookupIn(c.environment);
    // connectionFrom is static, so the key can be checked without creating a client.
    EXPECT_EQ(OpenAiStreamPlanner::connectionFrom(c.keyArgument, env).apiKey, c.openAiKey);
    EXPECT_EQ(GeminiStreamPlanner::connectionFrom(c.keyArgument, env).apiKey, c.geminiKey);
}

INSTANTIATE_TEST_SUITE_P(Table, ClientKeyTest, ::testing::ValuesIn(keyCases), testing::CaseName());

// The URLs are only compared, and no request is sent. OpenAI's default includes the version path
// and Gemini's does not, and an override is taken as it stands.
TEST(ClientBaseUrlTest, DefaultsAndEnvironmentOverrides)
{
    const EnvironmentLookup none = lookupIn({});
    EXPECT_EQ(OpenAiStreamPlanner::connectionFrom(std::nullopt, none).baseUrl, "https://api.openai.com/v1");
    EXPECT_EQ(GeminiStreamPlanner::connectionFrom(std::nullopt, none).baseUrl,
              "https://generativelanguage.googleapis.com");
    // The two overrides differ, so a client that read the other one's variable would be noticed.
    const EnvironmentLookup set = lookupIn(
        {{"OPENAI_BASE_URL", "http://127.0.0.1:1/v1"}, {"GOOGLE_GEMINI_BASE_URL", "http://127.0.0.1:2"}});
    EXPECT_EQ(OpenAiStreamPlanner::connectionFrom(std::nullopt, set).baseUrl, "http://127.0.0.1:1/v1");
    EXPECT_EQ(GeminiStreamPlanner::connectionFrom(std::nullopt, set).baseUrl, "http://127.0.0.1:2");
}

}  // namespace
}  // namespace lumivex::info
