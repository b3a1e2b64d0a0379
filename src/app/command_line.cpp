/*
 * Sorts the command line into help, version or window use, and works out beforehand whether Qt
 * could open a window with it. The functions hand back an answer or a Japanese message and leave
 * printing and exiting to the caller. Each scans the argument span afresh and keeps no state, so
 * none depends on another having run. Qt's options are compared in their single-dash form, while
 * messages quote the argument as it was typed.
 */
#include "app/command_line.h"

#include <QString>
#include <algorithm>
#include <array>
#include <string_view>

#include "data/console_text.h"

namespace lumivex::app {
namespace {

// Qt's own command-line options (QGuiApplication, QApplication and the xcb
// platform) that take a value in the next argument.
constexpr std::array<std::string_view, 14> kQtOptionsWithValue{"-platform",        "-platformpluginpath",
                                                               "-platformtheme",   "-plugin",
                                                               "-qwindowgeometry", "-geometry",
                                                               "-qwindowtitle",    "-title",
                                                               "-qwindowicon",     "-icon",
                                                               "-session",         "-display",
                                                               "-style",           "-stylesheet"};

// Qt's options that stand alone, and those written -option=value.
constexpr std::array<std::string_view, 6> kQtFlags{"-reverse", "-widgetcount", "-nograb",
                                                   "-dograb",  "-sync",        "-testability"};
// The closing "=" matters: a bare "-style" must not match here, because flags are tested first and
// its separate value would then be reported as surplus.
constexpr std::array<std::string_view, 3> kQtOptionsWithEquals{"-style=", "-stylesheet=", "-qmljsdebugger="};

// Qt takes "--platform" for "-platform" too.
std::string_view asQtOption(std::string_view argument)
{
    // The result is a view into the argument and must not outlive it. Only one dash is dropped, so
    // "---style" becomes "--style" and matches nothing.
    return argument.starts_with("--") ? argument.substr(1) : argument;
}

template <std::size_t N>
bool listed(const std::array<std::string_view, N>& options, std::string_view option)
{
    return std::find(options.begin(), options.end(), option) != options.end();
}

bool isQtFlag(std::string_view option)
{
    return listed(kQtFlags, option) ||
           std::any_of(kQtOptionsWithEquals.begin(), kQtOptionsWithEquals.end(),
                       [option](std::string_view start) { return option.starts_with(start); });
}

// An argument quoted in a message is cleaned for the terminal and kept short.
constexpr qsizetype kQuotedArgumentChars = 80;

std::string quoted(const std::string& argument)
{
    return "「" +
           data::consoleSafeText(QString::fromStdString(argument), kQuotedArgumentChars).toStdString() + "」";
}

// The value of Qt's -platform option, when given.
std::optional<std::string> platformArgument(std::span<const std::string> arguments)
{
    // Written as i + 1 < size() because size() - 1 would wrap around on an empty span. A trailing
    // "-platform" without a value counts as not given.
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
        if (asQtOption(arguments[i]) == "-platform")
            return arguments[i + 1];
    }
    return std::nullopt;
}

bool hasDisplayArgument(std::span<const std::string> arguments)
{
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
        if (asQtOption(arguments[i]) == "-display" && !arguments[i + 1].empty())
            return true;
    }
    return false;
}

}  // namespace

InfoRequest infoRequestOf(std::span<const std::string> arguments)
{
    for (const std::string& argument : arguments) {
        if (argument == "--help" || argument == "-h")
            return InfoRequest::Help;
        if (argument == "--version")
            return InfoRequest::Version;
    }
    return InfoRequest::None;
}

// The span must start after the program's name, which would otherwise be reported as a surplus
// argument.
std::optional<std::string> windowArgumentProblem(std::span<const std::string> arguments)
{
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const std::string_view option = asQtOption(argument);
        if (isQtFlag(option))
            continue;
        if (listed(kQtOptionsWithValue, option)) {
            if (i + 1 >= arguments.size() || arguments[i + 1].empty())
                return argument + " の後に値がありません";
            // Steps over the value, so that in "-platform offscreen x" the word reported is "x",
            // not "offscreen".
            ++i;
            continue;
        }
        // A lone "-" is no option and falls through to the surplus message.
        if (argument.starts_with('-') && argument.size() > 1)
            return "知らないオプションです: " + quoted(argument);
        return "余分な引数です: " + quoted(argument) + "（ウィンドウを開くときはファイルも名前も取りません）";
    }
    return std::nullopt;
}

std::optional<std::string> missingDisplayProblem(std::span<const std::string> arguments,
                                                 const EnvironmentLookup& environment)
{
    // The command line wins over the environment; QT_QPA_PLATFORM counts only when
    // platformArgument finds nothing.
    const std::string platform =
        platformArgument(arguments).value_or(environment("QT_QPA_PLATFORM").trimmed().toStdString());
    const bool x11 = !environment("DISPLAY").isEmpty() || hasDisplayArgument(arguments);
    const bool wayland = !environment("WAYLAND_DISPLAY").isEmpty();
    // A platform may be a list tried in turn, such as "wayland;xcb".
    const bool triesX11 = platform.find("xcb") != std::string::npos;
    // Searching for a substring lets a list or a longer name count: "wayland;xcb" tries both,
    // "offscreen" neither.
    const bool triesWayland = platform.find("wayland") != std::string::npos;
    std::string missing;
    // When both are tried, one display is enough: "wayland;xcb" with only DISPLAY set leaves the
    // text empty, which means no problem. A platform that names neither matches no branch.
    if (platform.empty() && !x11 && !wayland)
        missing = "DISPLAY も WAYLAND_DISPLAY も設定されていません";
    else if (triesX11 && !triesWayland && !x11)
        missing = "xcb に要る DISPLAY が設定されていません";
    else if (triesWayland && !triesX11 && !wayland)
        missing = "wayland に要る WAYLAND_DISPLAY が設定されていません";
    else if (triesX11 && triesWayland && !x11 && !wayland)
        missing = "DISPLAY も WAYLAND_DISPLAY も設定されていません";
    if (missing.empty())
        return std::nullopt;
    return "ウィンドウを開けません: 表示先のディスプレイがありません（" + missing +
           "）。画面なしで使えるのは --export、--atlas、--sky、--tonight です";
}

}  // namespace lumivex::app
