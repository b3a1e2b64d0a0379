#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "telescope/property_news.h"

namespace lumivex::telescope {

// The bit of DRIVER_INFO's DRIVER_INTERFACE that marks a telescope.
inline constexpr std::uint32_t kTelescopeInterfaceBit = 1u << 0;

// What INDI's client reports, on the GUI thread.
struct IndiBridgeEvents {
    // The server accepted the connection, or refused it.
    std::function<void(bool up)> connectAnswered;
    std::function<void(PropertyNews news)> propertyChanged;
    // The server closed the connection (an empty reason), or the client
    // itself failed: why, in short Japanese.
    std::function<void(const QString& reason)> lost;
};

// INDI's client, as the telescope link drives it. No call waits on the
// network or on the client.
class IndiBridge {
public:
    virtual ~IndiBridge() = default;
    // Connects; the answer comes as an event.
    virtual void start() = 0;
    // Drops the connection at once; no event follows.
    virtual void stop() = 0;
    virtual void sendSwitchOn(const QString& device, const char* property, const char* element) = 0;
    virtual void sendCoordinates(const QString& device, const char* property, double raHours,
                                 double decDeg) = 0;
};

}  // namespace lumivex::telescope
