#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "telescope/indi_address.h"
#include "telescope/property_news.h"

namespace lumivex::telescope {

// The bit of DRIVER_INFO's DRIVER_INTERFACE that marks a telescope.
inline constexpr std::uint32_t kTelescopeInterfaceBit = 1u << 0;

// What INDI's client reports, called on the client's own thread with plain
// copies only.
struct IndiBridgeEvents {
    std::function<bool(const char* propertyName)> wants;  // the properties worth copying
    std::function<void(PropertyNews news)> propertyChanged;
    std::function<void(int exitCode)> serverLost;
};

// INDI's client, as the telescope link drives it. INDI's library is loaded
// only when the user first connects to a telescope, so that the window
// opens without it: the client lives in a module of its own (indi_module.h).
class IndiBridge {
public:
    virtual ~IndiBridge() = default;
    // Blocks until the server answers or refuses: call it on a thread of its own.
    virtual bool connectServer() = 0;
    virtual void disconnectServer() = 0;
    // Any thread: sends are serialized.
    virtual void sendSwitchOn(const QString& device, const char* property, const char* element) = 0;
    virtual void sendCoordinates(const QString& device, const char* property, double raHours,
                                 double decDeg) = 0;
};

// The module's one entry: a client for `address` that watches only its
// device, if it names one. Owned by the caller.
using MakeIndiBridgeEntry = IndiBridge* (*)(const IndiAddress* address, std::uint32_t connectSeconds,
                                            const IndiBridgeEvents* events);
inline constexpr const char* kMakeIndiBridgeEntryName = "lumivexMakeIndiBridge";

}  // namespace lumivex::telescope
