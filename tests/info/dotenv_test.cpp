#include "info/dotenv.h"

#include <sys/stat.h>
#include <functional>
#include <map>
#include <ostream>
#include <sstream>

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/case_name.h"
#include "support/qt_printers.h"

namespace lumivex::info {
namespace {

using Entries = std::vector<DotenvEntry>;
using Variables = std::map<QString, QString>;

EnvironmentLookup lookupIn(const Variables& variables)
{
    return [variables](const QString& name) -> std::optional<QString> {
        const auto it = variables.find(name);
        return it == variables.end() ? std::nullopt : std::optional<QString>(it->second);
    };
}

struct ParseCase {
    const char* name;
    const char* text;
    Entries entries;
    std::vector<int> ignoredLines = {};
    Variables existing = {};
};

const ParseCase parseCases[] = {
    {"plain", "A=1", {{"A", "1"}}},
    {"export_prefix", "export B=2\n", {{"B", "2"}}},
    {"comments_and_blank_lines", "# comment\n\n   \n  # indented\nC=3\n", {{"C", "3"}}},
    {"blanks_around_equals", "  K = v  \n", {{"K", "v"}}},
    {"empty_value", "E=\nF=\"\"\nG=''", {{"E", ""}, {"F", ""}, {"G", ""}}},
    {"comment_after_unquoted_value", "D=value # note\nT=x\t# tab", {{"D", "value"}, {"T", "x"}}},
    {"hash_without_blank_is_value", "H=abc#def", {{"H", "abc#def"}}},
    {"equals_inside_value", "URL=https://h/?a=b", {{"URL", "https://h/?a=b"}}},
    {"lower_case_key", "google_api_key=xyz", {{"google_api_key", "xyz"}}},
    {"single_quotes_literal",
     R"(S='a $A ${A} \n "q" # no')",
     {{"S", R"(a $A ${A} \n "q" # no)"}},
     {},
     {{"A", "1"}}},
    {"double_quote_escapes",
     R"(Q="tab\there\nnl \"q\" back\\slash \$A \x")",
     {{"Q", "tab\there\nnl \"q\" back\\slash $A \\x"}}},
    {"double_quotes_keep_hash", R"(Q="a # b" # comment)", {{"Q", "a # b"}}},
    {"multi_line_double", "M=\"line1\nline2\"\nN=after", {{"M", "line1\nline2"}, {"N", "after"}}},
    {"multi_line_single", "M='one\ntwo'\n", {{"M", "one\ntwo"}}},
    {"expand_earlier_entry", "A=1\nB=${A}2\nC=\"$A-x\"", {{"A", "1"}, {"B", "12"}, {"C", "1-x"}}},
    {"expand_prefers_environment", "X=file\nY=${X}", {{"X", "file"}, {"Y", "env"}}, {}, {{"X", "env"}}},
    {"expand_unknown_is_empty", "Y=a${NOPE}b$NOPE2", {{"Y", "ab"}}},
    {"expand_default",
     "Y=${NOPE:-fallback}\nZ=${E:-used}",
     {{"Y", "fallback"}, {"Z", "used"}},
     {},
     {{"E", ""}}},
    {"escaped_dollar_unquoted", R"(P=cost\$5 $ alone)", {{"P", "cost$5 $ alone"}}},
    {"crlf_and_cr_line_ends", "A=1\r\nB=2\rC=3\r\n", {{"A", "1"}, {"B", "2"}, {"C", "3"}}},
    {"byte_order_mark",
     "\xEF\xBB\xBF"
     "A=1",
     {{"A", "1"}}},
    {"repeated_key_kept_in_order", "A=1\nA=2", {{"A", "1"}, {"A", "2"}}},
    {"japanese_value", "K=オリオン", {{"K", "オリオン"}}},
    {"lines_without_equals_ignored", "junk\nA=1\n=novalue\n9X=1\nB=2", {{"A", "1"}, {"B", "2"}}, {1, 3, 4}},
    {"text_after_quote_ignored", "A=\"v\" extra\nB=2", {{"B", "2"}}, {1}},
    {"unterminated_quote_ignored", "A=\"open\nB=2", {{"B", "2"}}, {1}},
    {"line_numbers_after_multi_line_value", "A=\"x\ny\"\nbad\n", {{"A", "x\ny"}}, {3}},
};

class DotenvParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(DotenvParseTest, GivesEntriesInFileOrder)
{
    const ParseCase& c = GetParam();
    const DotenvParse parsed = parseDotenv(QString::fromUtf8(c.text), lookupIn(c.existing));
    ASSERT_EQ(parsed.entries.size(), c.entries.size());
    for (std::size_t i = 0; i < c.entries.size(); ++i) {
        EXPECT_EQ(parsed.entries[i].key, c.entries[i].key) << "entry " << i;
        EXPECT_EQ(parsed.entries[i].value, c.entries[i].value)
            << "entry " << i << ": " << parsed.entries[i].value.toStdString();
    }
    EXPECT_EQ(parsed.ignoredLines, c.ignoredLines);
}

INSTANTIATE_TEST_SUITE_P(Table, DotenvParseTest, ::testing::ValuesIn(parseCases), testing::CaseName());

TEST(DotenvApplyTest, NeverReplacesAVariableAlreadySetEvenIfEmpty)
{
    Variables environment{{"SET", "old"}, {"EMPTY", ""}};
    applyDotenv({{"SET", "new"}, {"EMPTY", "new"}, {"FRESH", "v"}}, lookupIn(environment),
                [&](const QString& name, const QString& value) { environment[name] = value; });
    EXPECT_EQ(environment["SET"], "old");
    EXPECT_EQ(environment["EMPTY"], "");
    EXPECT_EQ(environment["FRESH"], "v");
}

TEST(DotenvApplyTest, LastOfRepeatedKeysWins)
{
    Variables environment;
    applyDotenv({{"A", "1"}, {"A", "2"}}, lookupIn(environment),
                [&](const QString& name, const QString& value) { environment[name] = value; });
    EXPECT_EQ(environment["A"], "2");
}

class DotenvFileTest : public ::testing::Test {
protected:
    QString write(const QByteArray& content)
    {
        const QString path = directory.filePath(QStringLiteral(".env"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }
    QString path() const { return directory.filePath(QStringLiteral(".env")); }
    DotenvFileLoad load() { return loadDotenvFile(path(), lookupIn(shell), console); }

    QTemporaryDir directory;
    Variables shell{{"KEPT", "from the shell"}};
    std::ostringstream console;
};

TEST_F(DotenvFileTest, MissingFileIsSilentAndAddsNothing)
{
    const DotenvFileLoad loaded = load();
    EXPECT_FALSE(loaded.problem.has_value());
    EXPECT_EQ(loaded.environment(QStringLiteral("KEPT")), "from the shell");
    EXPECT_FALSE(loaded.environment(QStringLiteral("OTHER")).has_value());
    EXPECT_EQ(console.str(), "");
}

TEST_F(DotenvFileTest, FileValuesAreLookedUpAfterTheShellsAndNeverOverrideThem)
{
    write("KEPT=file\nexport NEW=\"${KEPT}!\"\n");
    const DotenvFileLoad loaded = load();
    ASSERT_FALSE(loaded.problem.has_value()) << loaded.problem->toStdString();
    EXPECT_EQ(loaded.environment(QStringLiteral("KEPT")), "from the shell");
    EXPECT_EQ(loaded.environment(QStringLiteral("NEW")), "from the shell!");
    EXPECT_EQ(console.str(), "");
}

// A child process (Qt's D-Bus autolaunch, a browser) inherits the process
// environment: the file's key must not be in it.
TEST_F(DotenvFileTest, TheProcessEnvironmentIsLeftAlone)
{
    qunsetenv("LUMIVEX_DOTENV_SECRET");
    write("LUMIVEX_DOTENV_SECRET=sk-from-the-file\n");
    const DotenvFileLoad loaded = loadDotenvFile(path(), processEnvironment(), console);
    EXPECT_EQ(loaded.environment(QStringLiteral("LUMIVEX_DOTENV_SECRET")), "sk-from-the-file");
    EXPECT_FALSE(qEnvironmentVariableIsSet("LUMIVEX_DOTENV_SECRET"));
}

TEST_F(DotenvFileTest, IgnoredLinesAreNamedOnOneLine)
{
    write("OK=1\njunk\nmore junk\n");
    load();
    EXPECT_EQ(console.str(),
              directory.path().toStdString() + "/.env: KEY=VALUE の形でない行を無視しました: 2, 3 行目\n");
}

struct UnusableDotenvCase {
    const char* name;
    std::function<void(const QString& path)> make;
    const char* reason;  // a part of the problem
};

void PrintTo(const UnusableDotenvCase& c, std::ostream* out)
{
    *out << c.name;
}

class UnusableDotenvTest : public DotenvFileTest, public ::testing::WithParamInterface<UnusableDotenvCase> {};

// Each of these once blocked start-up for good or read until memory ran out.
TEST_P(UnusableDotenvTest, IsRefusedUnreadWithAReason)
{
    GetParam().make(path());
    const DotenvFileLoad loaded = load();
    ASSERT_TRUE(loaded.problem.has_value());
    EXPECT_TRUE(loaded.problem->contains(QString::fromUtf8(GetParam().reason)))
        << loaded.problem->toStdString();
    EXPECT_EQ(loaded.environment(QStringLiteral("KEPT")), "from the shell");
    EXPECT_EQ(console.str(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnusableDotenvTest,
    ::testing::Values(
        UnusableDotenvCase{"folder", [](const QString& p) { QDir().mkdir(p); }, "フォルダ"},
        UnusableDotenvCase{"named_pipe",
                           [](const QString& p) { ::mkfifo(QFile::encodeName(p).constData(), 0600); },
                           "名前付きパイプ"},
        UnusableDotenvCase{"link_to_dev_zero",
                           [](const QString& p) { QFile::link(QStringLiteral("/dev/zero"), p); }, "デバイス"},
        UnusableDotenvCase{"over_1_mib",
                           [](const QString& p) {
                               QFile file(p);
                               if (file.open(QIODevice::WriteOnly))
                                   file.resize(1024 * 1024 + 1);  // sparse: quick
                           },
                           "大きすぎます"}),
    testing::CaseName());

}  // namespace
}  // namespace lumivex::info
