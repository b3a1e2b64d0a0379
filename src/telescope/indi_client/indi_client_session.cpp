/*
 * Speaks INDI's protocol for the child process: it sends switch and coordinate commands to the
 * server and turns incoming properties into text lines for the outbox. A new or updated property
 * goes through forward, which filters by name, copies the values into a PropertyNews, encodes that
 * as a line and queues it under a device and property key. When the server disconnects, the
 * session queues a last signal, flushes the outbox and ends the process.
 */
#include "telescope/indi_client/indi_client_session.h"

#include <libindi/basedevice.h>
#include <libindi/indiproperty.h>
#include <libindi/indipropertynumber.h>
#include <libindi/indipropertyswitch.h>
#include <libindi/indipropertytext.h>

#include <cstdlib>
#include <optional>

#include "telescope/indi_bridge.h"
#include "telescope/indi_client/record_outbox.h"
#include "telescope/indi_property_names.h"
#include "telescope/indi_wire.h"

namespace lumivex::telescope {
namespace {

// The bridge header states this bit without including INDI's headers; a mismatch with the library
// stops the build here.
static_assert(kTelescopeInterfaceBit == static_cast<std::uint32_t>(INDI::BaseDevice::TELESCOPE_INTERFACE));

PropertyState stateOf(IPState state)
{
    switch (state) {
    case IPS_IDLE: return PropertyState::Idle;
    case IPS_OK: return PropertyState::Ok;
    case IPS_BUSY: return PropertyState::Busy;
    case IPS_ALERT: return PropertyState::Alert;
    }
    return PropertyState::Idle;
}

std::optional<PropertyNews> newsOf(INDI::Property property)
{
    PropertyNews news;
    news.device = QString::fromUtf8(property.getDeviceName());
    news.name = QString::fromUtf8(property.getName());
    news.state = stateOf(property.getState());
    switch (property.getType()) {
    case INDI_NUMBER:
        news.kind = PropertyKind::Number;
        for (const auto& element : INDI::PropertyNumber(property))
            news.numbers.insert(QString::fromUtf8(element.getName()), element.getValue());
        return news;
    case INDI_SWITCH:
        news.kind = PropertyKind::Switch;
        // Only elements that are on are listed, so a vector with all switches off gives an empty
        // list, not nullopt.
        for (const auto& element : INDI::PropertySwitch(property))
            if (element.getState() == ISS_ON)
                news.switchesOn << QString::fromUtf8(element.getName());
        return news;
    case INDI_TEXT:
        news.kind = PropertyKind::Text;
        for (const auto& element : INDI::PropertyText(property))
            news.texts.insert(QString::fromUtf8(element.getName()), QString::fromUtf8(element.getText()));
        return news;
    default: return std::nullopt;
    }
}

}  // namespace

IndiClientSession::IndiClientSession(const IndiAddress& address, std::uint32_t connectSeconds,
                                     RecordOutbox& outbox)
    : outbox_(outbox)
{
    // The library's own English progress lines stay off the viewer's console.
    setVerbose(false);
    setServer(address.host.toUtf8().constData(), address.port);
    setConnectionTimeout(connectSeconds, 0);
    if (!address.device.isEmpty())
        watchDevice(address.device.toUtf8().constData());
}

void IndiClientSession::sendSwitchOn(const QByteArray& device, const QByteArray& property,
                                     const QByteArray& element)
{
    INDI::PropertySwitch vector(1);
    vector.setDeviceName(device.constData());
    vector.setName(property.constData());
    vector[0].setName(element.constData());
    vector[0].setState(ISS_ON);
    // Building the vector touches only locals, so the lock covers just the send and keeps messages
    // from two threads from interleaving.
    const std::lock_guard<std::mutex> lock(sending_);
    sendNewSwitch(vector);
}

void IndiClientSession::sendCoordinates(const QByteArray& device, const QByteArray& property, double raHours,
                                        double decDeg)
{
    INDI::PropertyNumber vector(2);
    vector.setDeviceName(device.constData());
    vector.setName(property.constData());
    vector[0].setName("RA");
    vector[0].setValue(raHours);
    vector[1].setName("DEC");
    vector[1].setValue(decDeg);
    const std::lock_guard<std::mutex> lock(sending_);
    sendNewNumber(vector);
}

void IndiClientSession::serverDisconnected(int /*exitCode*/)
{
    outbox_.putSignal("lost\n");
    // This waits for the writer thread, so the signal is written before _Exit, which runs no
    // destructors. Merely returning could leave main blocked reading its stdin.
    outbox_.flushAndStop();
    // Nothing more to do: the viewer starts a new client to connect again.
    std::_Exit(0);
}

void IndiClientSession::forward(INDI::Property property)
{
    if (!isPropertyOfInterest(property.getName()))
        return;
    const std::optional<PropertyNews> news = newsOf(property);
    if (!news)
        return;
    QByteArray line = wire::propertyLine(*news);
    if (line.isEmpty())
        return;
    // The NUL keeps the two names apart: device ab with property c and device a with property bc
    // would otherwise share a key and replace each other's waiting line.
    const QByteArray key = news->device.toUtf8() + '\0' + news->name.toUtf8();
    outbox_.putProperty(key, news->state, std::move(line));
}

}  // namespace lumivex::telescope
