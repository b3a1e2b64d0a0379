#include "telescope/indi_client_program.h"

#ifndef LUMIVEX_INDI_CLIENT_FILE
#error "LUMIVEX_INDI_CLIENT_FILE names the INDI client program's file"
#endif

namespace lumivex::telescope {

data::ProgramModule& indiClientProgram()
{
    // Only its path is used: a program is started, not loaded.
    static data::ProgramModule program(QStringLiteral(LUMIVEX_INDI_CLIENT_FILE));
    return program;
}

}  // namespace lumivex::telescope
