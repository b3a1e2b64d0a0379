#pragma once

#include <libindi/baseclient.h>

#include <QByteArray>
#include <mutex>

#include "telescope/indi_address.h"

namespace lumivex::telescope {

class RecordOutbox;

// INDI's client in the child process: its callbacks run on INDI's own
// thread and only put the properties the viewer reads into the outbox.
class IndiClientSession final : public INDI::BaseClient {
public:
    IndiClientSession(const IndiAddress& address, std::uint32_t connectSeconds, RecordOutbox& outbox);

    // Any thread: sends are serialized.
    void sendSwitchOn(const QByteArray& device, const QByteArray& property, const QByteArray& element);
    void sendCoordinates(const QByteArray& device, const QByteArray& property, double raHours, double decDeg);

private:
    void newProperty(INDI::Property property) override { forward(property); }
    void updateProperty(INDI::Property property) override { forward(property); }
    void serverDisconnected(int exitCode) override;

    void forward(INDI::Property property);

    RecordOutbox& outbox_;
    std::mutex sending_;
};

}  // namespace lumivex::telescope
