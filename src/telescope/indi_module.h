#pragma once

#include "data/program_module.h"

namespace lumivex::telescope {

// The INDI module: INDI's client (telescope/indi_bridge.h), beside the program.
data::ProgramModule& indiModule();

}  // namespace lumivex::telescope
