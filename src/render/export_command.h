#pragma once

#include <optional>

namespace lumivex::render {

// Runs an export asked for on the command line (see parseExportArguments)
// without a window or a display, and returns the program's exit code: 0
// written, 1 the file or the catalogue could not be used (one line on
// stderr, no file left behind), 2 bad arguments (one line saying which and
// why; the caller adds the usage).
// Absent when the command line asks for no export; nothing has been done then.
// Must run before any Qt application object exists.
std::optional<int> runExportCommandIfAsked(int argc, char* argv[]);

}  // namespace lumivex::render
