#pragma once

#include "data/program_module.h"

namespace lumivex::telescope {

// The INDI client program (lumivex-indi-client), beside the viewer: found
// by its one absolute path, never in the working folder or PATH.
data::ProgramModule& indiClientProgram();

}  // namespace lumivex::telescope
