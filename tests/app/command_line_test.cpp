/*
 * Checks how the viewer treats its command line, at two levels. Two tables of cases call the
 * argument check and the display check directly, passing the environment in as a lookup so that
 * the real one plays no part. The remaining tests start the built program through runProgram and
 * compare its exit status, exit code and both output streams. Those runs have no display, so
 * arguments that would open a window must end with an error line instead.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <map>
#include <string>
#include <vector>

#include "app/cmake_project_version.h"
#include "support/case_name.h"

namespace lumivex::app {
namespace {

// The expected text only has to occur somewhere in the message, so a row gives just the part that
// matters to it.
struct WindowArgumentsCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* problemNames;  // empty: the window takes them
};

class WindowArguments : public ::testing::TestWithParam<WindowArgumentsCase> {};

TEST_P(WindowArguments, QtOptionsPassOthersAreNamed)
{
    const WindowArgumentsCase& c = GetParam();
    const std::optional<std::string> problem = windowArgumentProblem(c.arguments);
    if (std::string(c.problemNames).empty()) {
        // GoogleTest evaluates the streamed text only when the expectation fails, which here means
        // there is a problem to dereference.
        EXPECT_FALSE(problem.has_value()) << *problem;
    } else {
        // Stops the case here, since the next line would dereference an empty optional.
        ASSERT_TRUE(problem.has_value());
        EXPECT_NE(problem->find(c.problemNames), std::string::npos) << *problem;
    }
}

// A lone dash counts as a stray word, not as an unknown option. In the last row the escape byte
// between "--x" and "[2J" must be gone from the message while the printable characters around it
// stay, so an argument cannot send control sequences to the terminal.
INSTANTIATE_TEST_SUITE_P(
    Lines, WindowArguments,
    ::testing::Values(
        WindowArgumentsCase{"Nothing", {}, ""},
        WindowArgumentsCase{"QtPlatform", {"-platform", "offscreen"}, ""},
        WindowArgumentsCase{"QtOptionsWithDoubleDash", {"--platform", "xcb", "--style", "Fusion"}, ""},
        WindowArgumentsCase{
            "QtFlagsAndEqualsForms", {"-reverse", "-style=Fusion", "-qmljsdebugger=port:1"}, ""},
        WindowArgumentsCase{"QtOptionWithoutValue", {"-platform"}, "-platform の後に値がありません"},
        WindowArgumentsCase{"UnknownOption", {"--colour"}, "知らないオプションです: 「--colour」"},
        WindowArgumentsCase{"StrayWord", {"-reverse", "orion"}, "余分な引数です: 「orion」"},
        WindowArgumentsCase{"StrayDash", {"-"}, "余分な引数です: 「-」"},
        WindowArgumentsCase{"EscapeCleaned", {"--x\x1b[2J"}, "「--x[2J」"}),
    lumivex::testing::CaseName{});

// The map is the whole environment of a case: a variable it does not list is unset.
struct DisplayCase {
    const char* name;
    std::vector<std::string> arguments;
    std::map<std::string, QByteArray> environment;
    const char* problemNames;  // empty: a display or a platform without one is there
};

class DisplayCheck : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayCheck, NamesWhatIsMissing)
{
    const DisplayCase& c = GetParam();
    // Gives a null QByteArray for an absent name, as qgetenv does for an unset variable.
    const EnvironmentLookup lookup = [&c](const char* name) {
        const auto found = c.environment.find(name);
        return found == c.environment.end() ? QByteArray() : found->second;
    };
    const std::optional<std::string> problem = missingDisplayProblem(c.arguments, lookup);
    if (std::string(c.problemNames).empty()) {
        EXPECT_FALSE(problem.has_value()) << *problem;
    } else {
        ASSERT_TRUE(problem.has_value());
        EXPECT_NE(problem->find(c.problemNames), std::string::npos) << *problem;
        // The message must fit on one line, because the program's refusal to open a window is
        // expected to be exactly one line on stderr.
        EXPECT_EQ(problem->find('\n'), std::string::npos);
    }
}

// A chosen platform needs its own display: xcb is not helped by WAYLAND_DISPLAY, nor wayland by
// DISPLAY. In a list one usable entry is enough: with "wayland;xcb" and only DISPLAY set, wayland
// fails but xcb can run, so no problem is reported.
INSTANTIATE_TEST_SUITE_P(
    Environments, DisplayCheck,
    ::testing::Values(
        DisplayCase{"Nothing", {}, {}, "DISPLAY も WAYLAND_DISPLAY も"},
        DisplayCase{"X11", {}, {{"DISPLAY", ":0"}}, ""},
        DisplayCase{"Wayland", {}, {{"WAYLAND_DISPLAY", "wayland-0"}}, ""},
        DisplayCase{"Offscreen", {}, {{"QT_QPA_PLATFORM", "offscreen"}}, ""},
        DisplayCase{"OffscreenByArgument", {"-platform", "offscreen"}, {}, ""},
        DisplayCase{
            "XcbWithoutDisplay", {}, {{"QT_QPA_PLATFORM", "xcb"}, {"WAYLAND_DISPLAY", "w"}}, "DISPLAY"},
        DisplayCase{"XcbByArgumentWithDisplayArgument", {"-platform", "xcb", "-display", ":1"}, {}, ""},
        DisplayCase{"WaylandWithoutItsDisplay",
                    {},
                    {{"QT_QPA_PLATFORM", "wayland"}, {"DISPLAY", ":0"}},
                    "WAYLAND_DISPLAY"},
        DisplayCase{"EitherOfAList", {}, {{"QT_QPA_PLATFORM", "wayland;xcb"}, {"DISPLAY", ":0"}}, ""}),
    lumivex::testing::CaseName{});

// The real program with no display and no platform chosen, in an empty folder.
struct ProgramRun {
    // The defaults describe a failed run, so a program that never started or never finished cannot
    // pass for a normal exit.
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    int exitCode = -1;
    QString out;
    QString err;
};

ProgramRun runProgram(const QStringList& arguments)
{
    // Declared before the process so that it is destroyed after it: the folder is still there
    // while QProcess's destructor ends a child that is still running.
    QTemporaryDir folder;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Changes only the child's copy of the environment. An inherited "offscreen" platform would
    // let the window cases run without a display.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder.path());
    process.start(QStringLiteral(LUMIVEX_VIEWER_PATH), arguments);
    if (!process.waitForFinished(60'000))
        return {};
    return ProgramRun{process.exitStatus(), process.exitCode(),
                      QString::fromUtf8(process.readAllStandardOutput()),
                      QString::fromUtf8(process.readAllStandardError())};
}

struct CommandCase {
    const char* name;
    QStringList arguments;
    int exitCode;
    const char* firstErrorLineHas;  // empty: nothing on stderr
};

class CommandLines : public ::testing::TestWithParam<CommandCase> {};

TEST_P(CommandLines, ExitCodeFirstErrorLineAndUsage)
{
    const CommandCase& c = GetParam();
    const ProgramRun run = runProgram(c.arguments);
    // Checked apart from the exit code, which means nothing after a crash or an abort.
    EXPECT_EQ(run.exitStatus, QProcess::NormalExit);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    // Splitting an empty text still gives one empty string, so lines[0] exists even when stderr is
    // empty.
    const QStringList lines = run.err.split(u'\n');
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("lumivexmenu: "))) << run.err.toStdString();
    EXPECT_TRUE(lines[0].contains(QString::fromUtf8(c.firstErrorLineHas))) << run.err.toStdString();
    // Every refusal of the command line is followed by the whole usage.
    if (c.exitCode == 2) {
        ASSERT_GT(lines.size(), 2);
        EXPECT_EQ(lines[1], QStringLiteral("使い方:"));
        for (const char* mode : {"--export", "--atlas", "--sky", "--help", "--version"})
            EXPECT_TRUE(run.err.contains(QString::fromLatin1(mode))) << mode;
    } else {
        // A single newline means the message alone, without the usage.
        EXPECT_EQ(run.err.count(u'\n'), 1) << run.err.toStdString();
    }
}

// Code 2 refuses the arguments; code 1 means they were accepted but no window can open. "-style"
// without a value ends with 2 although there is no display either, so the arguments are judged
// first.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLines,
    ::testing::Values(
        CommandCase{"StrayWord", {"orion"}, 2, "「orion」"},
        CommandCase{"UnknownOption", {"--colour"}, 2, "「--colour」"},
        CommandCase{"QtOptionWithoutValue", {"-style"}, 2, "-style の後に値がありません"},
        CommandCase{"SkyWithStrayArgument", {"--sky", "now", "extra"}, 2, "「extra」"},
        CommandCase{"SkyWithBadDate", {"--sky", "2027-02-30 12:00"}, 2, "2027 年 2 月 30 日はありません"},
        CommandCase{"ExportWithUnknownOption", {"--export", "a.pdf", "--force"}, 2, "「--force」"},
        // No display: one line, status 1, never Qt's abort.
        CommandCase{"WindowWithoutDisplay", {}, 1, "ディスプレイがありません"},
        CommandCase{
            "WindowWithQtOptionsWithoutDisplay", {"-style", "Fusion"}, 1, "ディスプレイがありません"}),
    lumivex::testing::CaseName{});

// Requested help goes to stdout with stderr empty, the reverse of a refusal, and needs no display.
TEST(CommandLine, HelpPrintsEveryModeOnStdoutAndExitsZero)
{
    for (const char* help : {"--help", "-h"}) {
        const ProgramRun run = runProgram({QString::fromLatin1(help)});
        EXPECT_EQ(run.exitStatus, QProcess::NormalExit);
        EXPECT_EQ(run.exitCode, 0) << help;
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
        EXPECT_TRUE(run.out.startsWith(QStringLiteral("使い方:\n"))) << run.out.toStdString();
        for (const char* mode :
             {"--export", "--chart", "--atlas", "--sky", "--place", "--timezone", "--version"})
            EXPECT_TRUE(run.out.contains(QString::fromLatin1(mode))) << mode;
    }
    // --help wins over a mode that would otherwise fail.
    EXPECT_EQ(runProgram({QStringLiteral("--sky"), QStringLiteral("--help")}).exitCode, 0);
}

TEST(CommandLine, VersionPrintsTheCMakeProjectVersion)
{
    // Inside this namespace a plain testing:: finds lumivex::testing; GoogleTest's own names need
    // the leading colons.
    const QString version = testing::cmakeProjectVersion();
    ASSERT_FALSE(version.isEmpty());
    const ProgramRun run = runProgram({QStringLiteral("--version")});
    EXPECT_EQ(run.exitStatus, QProcess::NormalExit);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    // Compares the whole output, so an extra line fails too. A project version of 1.4 expects
    // "簡易Lumivex (lumivexmenu) 1.4" and a newline.
    EXPECT_EQ(run.out, QStringLiteral("簡易Lumivex (lumivexmenu) ") + version + u'\n');
}

}  // namespace
}  // namespace lumivex::app
