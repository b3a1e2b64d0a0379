#pragma once

#include <QByteArray>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace lumivex::app {

// --help or --version anywhere on the command line comes before every mode.
enum class InfoRequest { None, Help, Version };
InfoRequest infoRequestOf(std::span<const std::string> arguments);

// The window takes no arguments of its own, only Qt's (-platform offscreen,
// -style Fusion, ...). The first argument it cannot take, in Japanese with
// why; absent when all can be passed to Qt.
std::optional<std::string> windowArgumentProblem(std::span<const std::string> arguments);

// Reads an environment variable; empty when unset.
using EnvironmentLookup = std::function<QByteArray(const char* name)>;

// Why the window could not be shown, in Japanese, when Qt would be left to
// pick a desktop display and none is named: neither DISPLAY nor
// WAYLAND_DISPLAY set and no platform chosen (QT_QPA_PLATFORM or -platform),
// or xcb or wayland chosen without their display. Absent when a display or
// a platform without one (offscreen, vnc, ...) is there.
std::optional<std::string> missingDisplayProblem(std::span<const std::string> arguments,
                                                 const EnvironmentLookup& environment);

}  // namespace lumivex::app
