#pragma once

#include "data/program_module.h"

namespace lumivex::info {

// The network module: the description request over Qt's network code
// (info/description_transport.h), beside the program.
data::ProgramModule& networkModule();

}  // namespace lumivex::info
