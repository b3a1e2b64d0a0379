#pragma once

#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

#include "sky/apparent_place.h"
#include "sky/horizontal_coordinates.h"
#include "telescope/indi_address.h"
#include "telescope/property_news.h"
#include "telescope/telescope_status.h"

namespace lumivex::telescope {

class IndiBridge;
struct IndiBridgeEvents;

// A slew that ends farther than this from its target has failed.
inline constexpr double kSlewToleranceDeg = 1.0;
// The most characters of a name from the server shown in a problem.
inline constexpr qsizetype kShownNameChars = 80;

// The coordinates last sent to the mount, as sent.
struct SentCoordinates {
    QString property;  // EQUATORIAL_EOD_COORD or EQUATORIAL_COORD
    double raHours = 0.0;
    double decDeg = 0.0;
};

// One INDI mount, driven from the GUI thread. INDI's client runs in a
// process of its own (IndiClientProcess); every event comes back here
// queued, so no call of this class waits on the network or the client.
class TelescopeLink final : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    explicit TelescopeLink(IndiAddress address, QObject* parent = nullptr, Clock clock = {});
    ~TelescopeLink() override;

    const IndiAddress& address() const { return address_; }
    void connectToServer();
    void disconnectFromServer();
    bool isConnectedOrConnecting() const;

    const TelescopeStatus& status() const { return status_; }
    // The device driven once one is found.
    const QString& deviceName() const { return deviceName_; }
    // True once the device reports coordinates and accepts commands.
    bool isReady() const;

    // Where the mount points, in both frames; none before it says.
    std::optional<sky::EquatorialJ2000> pointingJ2000() const;
    std::optional<sky::ApparentOfDate> pointingOfDate() const;

    // Each false, with nothing sent, while no device is ready.
    // goTo sends the mount to `target` and keeps tracking it there.
    bool goTo(const sky::EquatorialJ2000& target);
    // sync tells the mount that it points at `target`.
    bool sync(const sky::EquatorialJ2000& target);
    bool abort();
    const std::optional<SentCoordinates>& lastSent() const { return lastSent_; }

    // How long a named device or a device's coordinates may take to appear.
    void setDeviceWaitMs(int milliseconds) { deviceWaitMs_ = milliseconds; }

signals:
    void statusChanged(const lumivex::telescope::TelescopeStatus& status);
    void pointingChanged();
    // A goTo ended: arrived, or failed (aborted, alert, connection lost,
    // stopped far from the target); status() already says why.
    void slewFinished(bool arrived);

private:
    // Queued from the client.
    void onServerConnected();
    void onConnectFailed();
    void onServerLost(const QString& reason);
    void onProperty(const lumivex::telescope::PropertyNews& news);
    void onCoordinates(const PropertyNews& news, bool ofDate);
    void onSlewState(PropertyState state);

    void onDeviceWaitOver();
    IndiBridgeEvents eventsFor(int generation);
    // The device's name as problems show it: cleaned and cut.
    QString shownDevice(const QString& name) const;
    bool sendTarget(const sky::EquatorialJ2000& target, const char* onSetMode);
    QString coordinateProperty() const;
    void chooseDevice(const PropertyNews& driverInfo);
    void updateStatus();
    void finishSlew(bool arrived);
    QDateTime now() const;

    IndiAddress address_;
    Clock clock_;
    std::unique_ptr<IndiBridge> client_;
    bool connecting_ = false;
    int generation_ = 0;
    bool serverUp_ = false;
    bool closing_ = false;
    QString deviceName_;
    bool deviceConnected_ = false;
    bool hasOfDateCoordinates_ = false;
    bool hasJ2000Coordinates_ = false;
    PropertyState coordinateState_ = PropertyState::Idle;
    std::optional<bool> trackingOn_;
    bool stoppedByUser_ = false;
    bool slewPending_ = false;
    bool slewSawBusy_ = false;
    std::optional<sky::ApparentOfDate> pointingOfDate_;
    std::optional<sky::EquatorialJ2000> pointingJ2000_;
    std::optional<SentCoordinates> lastSent_;
    std::optional<sky::EquatorialJ2000> slewTarget_;
    TelescopeStatus status_;
    QString problem_;
    QTimer deviceWait_;
    int deviceWaitMs_ = 5000;
};

}  // namespace lumivex::telescope
