#pragma once

#include <span>
#include <string>

#include "charts/chart_choice.h"

namespace lumivex::render {

// What the command line asks of the program.
struct ExportArguments {
    enum class Kind {
        Window,  // no export option: open the window as usual
        Chart,   // --export FILE [--chart NAME]
        Atlas,   // --atlas FILE.pdf
        Bad,     // an export option used wrongly; error says how
    };
    Kind kind = Kind::Window;
    std::string path;
    charts::ChartChoice chart;  // its projection as --projection says
    // --projection true|plain: detail charts in their true shape unless plain is asked for.
    charts::DetailProjection projection = charts::DetailProjection::TrueShape;
    std::string error;  // Japanese, for Bad: which argument is wrong and why
};

// Reads the arguments after the program's name. Any of --export, --atlas,
// --chart or --projection makes it an export command, and then nothing else
// may appear.
// --export takes .pdf, .svg or .png; --atlas .pdf only; --chart a name
// chartForName() knows (default the overview).
ExportArguments parseExportArguments(std::span<const std::string> arguments);

// The commands' synopses, for the program's usage.
std::string exportCommandUsage();
std::string atlasCommandUsage();

}  // namespace lumivex::render
