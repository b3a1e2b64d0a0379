/*
 * Holds the one ProgramModule for the network module's file, created at the first call and shared
 * by all callers.
 */
#include "info/network_module.h"

#ifndef LUMIVEX_NETWORK_MODULE_FILE
#error "LUMIVEX_NETWORK_MODULE_FILE names the network module's file"
#endif

namespace lumivex::info {

data::ProgramModule& networkModule()
{
    static data::ProgramModule module(QStringLiteral(LUMIVEX_NETWORK_MODULE_FILE));
    return module;
}

}  // namespace lumivex::info
