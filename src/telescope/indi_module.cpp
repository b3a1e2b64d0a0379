/*
 * Makes the one ProgramModule for the INDI module's file on the first call and then shares it.
 */
#include "telescope/indi_module.h"

#ifndef LUMIVEX_INDI_MODULE_FILE
#error "LUMIVEX_INDI_MODULE_FILE names the INDI module's file"
#endif

namespace lumivex::telescope {

data::ProgramModule& indiModule()
{
    static data::ProgramModule module(QStringLiteral(LUMIVEX_INDI_MODULE_FILE));
    return module;
}

}  // namespace lumivex::telescope
