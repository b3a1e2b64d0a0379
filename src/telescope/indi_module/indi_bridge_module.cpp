// The INDI module: the only code of the program that uses INDI's client
// library, loaded when the user first connects to a telescope
// (telescope/indi_module.h).

#include <libindi/baseclient.h>
#include <libindi/basedevice.h>
#include <libindi/indiproperty.h>
#include <libindi/indipropertynumber.h>
#include <libindi/indipropertyswitch.h>
#include <libindi/indipropertytext.h>
#include <QtGlobal>
#include <mutex>

#include "telescope/indi_bridge.h"

namespace lumivex::telescope {
namespace {

// The link tests a device's DRIVER_INTERFACE against kTelescopeInterfaceBit, so a value other than
// the library's must stop the build.
static_assert(kTelescopeInterfaceBit == static_cast<std::uint32_t>(INDI::BaseDevice::TELESCOPE_INTERFACE));

PropertyState stateOf(IPState state)
{
    switch (state) {
    case IPS_IDLE: return PropertyState::Idle;
    case IPS_OK: return PropertyState::Ok;
    case IPS_BUSY: return PropertyState::Busy;
    case IPS_ALERT: return PropertyState::Alert;
    }
    // A value outside the four cases counts as Idle.
    return PropertyState::Idle;
}

PropertyNews newsOf(INDI::Property property)
{
    PropertyNews news;
    news.device = QString::fromUtf8(property.getDeviceName());
    news.name = QString::fromUtf8(property.getName());
    news.state = stateOf(property.getState());
    switch (property.getType()) {
    case INDI_NUMBER:
        for (const auto& element : INDI::PropertyNumber(property))
            news.numbers.insert(QString::fromUtf8(element.getName()), element.getValue());
        break;
    case INDI_SWITCH:
        // Elements that are off are left out, so a missing name reads as off: CONNECT on and
        // DISCONNECT off gives just "CONNECT".
        for (const auto& element : INDI::PropertySwitch(property))
            if (element.getState() == ISS_ON)
                news.switchesOn << QString::fromUtf8(element.getName());
        break;
    case INDI_TEXT:
        for (const auto& element : INDI::PropertyText(property))
            news.texts.insert(QString::fromUtf8(element.getName()), QString::fromUtf8(element.getText()));
        break;
    // Other types keep their device, name and state, with no elements.
    default: break;
    }
    return news;
}

// INDI's client: its callbacks run on INDI's own thread and only copy what
// they saw into plain values for the events.
class IndiClientBridge final : public IndiBridge, public INDI::BaseClient {
public:
    IndiClientBridge(const IndiAddress& address, std::uint32_t connectSeconds, IndiBridgeEvents events)
        : events_(std::move(events))
    {
        // The library's own English progress lines stay off the console.
        setVerbose(false);
        // Server, timeout and watched device are set here because connectServer uses them; nothing
        // connects yet.
        setServer(address.host.toUtf8().constData(), address.port);
        setConnectionTimeout(connectSeconds, 0);
        // With no device named, none is watched by name, so news of all the server's devices comes
        // in and one can be picked by its interface.
        if (!address.device.isEmpty())
            watchDevice(address.device.toUtf8().constData());
    }

    // The base is named in the call; without it the override would call itself without end.
    bool connectServer() override { return INDI::BaseClient::connectServer(); }
    void disconnectServer() override { INDI::BaseClient::disconnectServer(); }

    void sendSwitchOn(const QString& device, const char* property, const char* element) override
    {
        INDI::PropertySwitch vector(1);
        vector.setDeviceName(device.toUtf8().constData());
        vector.setName(property);
        vector[0].setName(element);
        vector[0].setState(ISS_ON);
        // The vector is local, so the lock covers just the send and keeps two threads from sending
        // at once.
        const std::lock_guard<std::mutex> lock(sending_);
        sendNewSwitch(vector);
    }

    void sendCoordinates(const QString& device, const char* property, double raHours, double decDeg) override
    {
        // INDI's equatorial properties name their elements RA, in hours, and DEC, in degrees.
        INDI::PropertyNumber vector(2);
        vector.setDeviceName(device.toUtf8().constData());
        vector.setName(property);
        vector[0].setName("RA");
        vector[0].setValue(raHours);
        vector[1].setName("DEC");
        vector[1].setValue(decDeg);
        const std::lock_guard<std::mutex> lock(sending_);
        sendNewNumber(vector);
    }

private:
    // A property's first appearance and its later changes take the same path, so the receiver need
    // not tell them apart.
    void newProperty(INDI::Property property) override { forward(property); }
    void updateProperty(INDI::Property property) override { forward(property); }
    void serverDisconnected(int exitCode) override { events_.serverLost(exitCode); }

    // The name is tested before newsOf, so properties nobody wants cost no copy.
    void forward(INDI::Property property)
    {
        if (events_.wants(property.getName()))
            events_.propertyChanged(newsOf(property));
    }

    IndiBridgeEvents events_;
    std::mutex sending_;
};

}  // namespace
}  // namespace lumivex::telescope

// C linkage lets a loader find the function by its plain name. Both pointers must be non-null and
// are read only during the call; the new object belongs to the caller.
extern "C" Q_DECL_EXPORT lumivex::telescope::IndiBridge* lumivexMakeIndiBridge(
    const lumivex::telescope::IndiAddress* address, std::uint32_t connectSeconds,
    const lumivex::telescope::IndiBridgeEvents* events)
{
    return new lumivex::telescope::IndiClientBridge(*address, connectSeconds, *events);
}
