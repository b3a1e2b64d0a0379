// The network module's entry: the description request over Qt's network
// code, loaded at the first request (info/network_module.h).

#include <QtGlobal>

#include "info/description_transport.h"
#include "info/network_module/network_streaming.h"

extern "C" Q_DECL_EXPORT lumivex::info::DescriptionTransport* lumivexMakeDescriptionTransport(
    const lumivex::info::DescriptionStreamEvents* events)
{
    return new lumivex::info::NetworkStreaming(*events);
}
