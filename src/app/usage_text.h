#pragma once

#include <QString>

namespace lumivex::app {

// What --help prints: every way to run the program, in Japanese, ending in a
// line break. Also shown after a refused command line.
QString usageText();

// What --version prints: the program's name and the version set in CMake.
QString versionLine();

}  // namespace lumivex::app
