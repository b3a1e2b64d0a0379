#pragma once

#include <functional>
#include <optional>

#include <QString>

namespace lumivex::info {

// Reads one environment variable: absent when it is not set at all, the
// value (possibly empty) when it is. Start-up code takes one of these instead
// of reading the process environment, so tests can hand it a table.
using EnvironmentLookup = std::function<std::optional<QString>(const QString& name)>;

// The process environment as it is at the time of each call.
EnvironmentLookup processEnvironment();

// The value when the variable is set and not empty.
std::optional<QString> nonEmptyVariable(const EnvironmentLookup& env, const QString& name);

}  // namespace lumivex::info
