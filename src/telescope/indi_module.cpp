#include "telescope/indi_module.h"

#include "data/program_module.h"

#ifndef LUMIVEX_INDI_MODULE_FILE
#error "LUMIVEX_INDI_MODULE_FILE names the INDI module's file"
#endif

namespace lumivex::telescope {
namespace {

data::ProgramModule& indiModule()
{
    static data::ProgramModule module(QStringLiteral(LUMIVEX_INDI_MODULE_FILE));
    return module;
}

}  // namespace

QString indiModulePath()
{
    return indiModule().path();
}

void useIndiModuleAt(const QString& path)
{
    indiModule().useAt(path);
}

IndiModule loadIndiModule()
{
    const data::ModuleEntry module = indiModule().load(kMakeIndiBridgeEntryName);
    return IndiModule{reinterpret_cast<MakeIndiBridgeEntry>(module.entry), module.problem};
}

}  // namespace lumivex::telescope
