#include "info/network_module.h"

#include "data/program_module.h"

#ifndef LUMIVEX_NETWORK_MODULE_FILE
#error "LUMIVEX_NETWORK_MODULE_FILE names the network module's file"
#endif

namespace lumivex::info {
namespace {

data::ProgramModule& networkModule()
{
    static data::ProgramModule module(QStringLiteral(LUMIVEX_NETWORK_MODULE_FILE));
    return module;
}

}  // namespace

QString networkModulePath()
{
    return networkModule().path();
}

void useNetworkModuleAt(const QString& path)
{
    networkModule().useAt(path);
}

NetworkModule loadNetworkModule()
{
    const data::ModuleEntry module = networkModule().load(kMakeDescriptionTransportEntryName);
    return NetworkModule{reinterpret_cast<MakeDescriptionTransportEntry>(module.entry), module.problem};
}

}  // namespace lumivex::info
