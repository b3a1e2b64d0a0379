/*
 * Keeps one connection to a mount through the client process and turns its property news into a
 * status, a pointing and the outcome of a slew. Client events are queued to the link's thread: the
 * server answers, a device is chosen from its DRIVER_INFO and told to connect, and its coordinates
 * make the link ready. goTo, sync and abort do nothing until isReady holds. After goTo, coordinate
 * news passes through onSlewState, which decides when the slew ends. A set client_ means connected
 * or connecting, and problem_ reaches listeners through updateStatus.
 */
#include "telescope/telescope_link.h"

#include <QFileInfo>
#include <QMetaObject>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "data/console_text.h"
#include "sky/sky_moment.h"
#include "telescope/indi_bridge.h"
#include "telescope/indi_client_process.h"
#include "telescope/indi_client_program.h"
#include "telescope/indi_property_names.h"

namespace lumivex::telescope {
namespace {

// Seconds the connection to the server may take before it counts as refused.
constexpr uint32_t kServerConnectSeconds = 3;
// A mount that reports Ok this close to the target without a Busy first has arrived.
constexpr double kArrivedArcmin = 1.0;

// INDI's mounts give RA in hours, 0 to 24, and Dec in degrees.
bool isValidPlace(double raHours, double decDeg)
{
    // NaN, which stands for a missing element, fails here; 24.0 hours is refused because the
    // circle starts again at 0.
    return std::isfinite(raHours) && std::isfinite(decDeg) && raHours >= 0.0 && raHours < 24.0 &&
           decDeg >= -90.0 && decDeg <= 90.0;
}

// Measures the angle on the sphere, so RA counts for less towards the poles: at Dec 60°, places 2°
// apart in RA are about 1°, or 60 arcminutes, apart.
double separationArcmin(double ra1Deg, double dec1Deg, double ra2Deg, double dec2Deg)
{
    constexpr double kDegToRad = std::numbers::pi / 180.0;
    const double cosine = std::sin(dec1Deg * kDegToRad) * std::sin(dec2Deg * kDegToRad) +
                          std::cos(dec1Deg * kDegToRad) * std::cos(dec2Deg * kDegToRad) *
                              std::cos((ra1Deg - ra2Deg) * kDegToRad);
    // Rounding can push the cosine just past 1 for equal places, and acos would then give NaN.
    return std::acos(std::clamp(cosine, -1.0, 1.0)) / kDegToRad * 60.0;
}

}  // namespace

TelescopeLink::TelescopeLink(IndiAddress address, QObject* parent, Clock clock)
    : QObject(parent), address_(std::move(address)), clock_(std::move(clock))
{
    deviceWait_.setSingleShot(true);
    connect(&deviceWait_, &QTimer::timeout, this, &TelescopeLink::onDeviceWaitOver);
}

IndiBridgeEvents TelescopeLink::eventsFor(int generation)
{
    // Each event is queued to the link; those of an earlier connection, still
    // queued when it ended, are dropped.
    auto queued = [this, generation](std::function<void()> call) {
        // With the link as context the call runs on its thread, and is discarded if the link is
        // destroyed first.
        QMetaObject::invokeMethod(
            this,
            [this, generation, call = std::move(call)] {
                // Tested on delivery, not when queued: an event of connection 1 that arrives after
                // connection 2 began finds 2 and is dropped.
                if (generation_ == generation)
                    call();
            },
            Qt::QueuedConnection);
    };
    IndiBridgeEvents events;
    events.connectAnswered = [this, queued](bool up) {
        queued([this, up] { up ? onServerConnected() : onConnectFailed(); });
    };
    events.propertyChanged = [this, queued](PropertyNews news) {
        queued([this, news = std::move(news)] { onProperty(news); });
    };
    events.lost = [this, queued](const QString& reason) { queued([this, reason] { onServerLost(reason); }); };
    return events;
}

TelescopeLink::~TelescopeLink()
{
    closing_ = true;
    if (client_)
        client_->stop();
}

QDateTime TelescopeLink::now() const
{
    return clock_ ? clock_() : QDateTime::currentDateTimeUtc();
}

bool TelescopeLink::isConnectedOrConnecting() const
{
    return client_ != nullptr;
}

void TelescopeLink::connectToServer()
{
    if (client_)
        return;
    closing_ = false;
    problem_.clear();
    serverUp_ = false;
    deviceName_.clear();
    deviceConnected_ = hasOfDateCoordinates_ = hasJ2000Coordinates_ = false;
    trackingOn_.reset();
    pointingOfDate_.reset();
    pointingJ2000_.reset();
    // Raised before eventsFor takes it, so the new events carry the new number.
    ++generation_;
    const QString program = indiClientProgram().path();
    // client_ stays null on this failure, so a later call tries again.
    if (!QFileInfo(program).isExecutable()) {
        problem_ = QStringLiteral("望遠鏡の機能を読み込めませんでした（%1）").arg(program);
        updateStatus();
        return;
    }
    client_ =
        std::make_unique<IndiClientProcess>(program, address_, kServerConnectSeconds, eventsFor(generation_));
    connecting_ = true;
    client_->start();
    updateStatus();
}

void TelescopeLink::disconnectFromServer()
{
    if (!client_)
        return;
    closing_ = true;
    // A pending slew ends as not arrived, so those waiting for slewFinished hear of it.
    if (slewPending_)
        finishSlew(false);
    // The client is killed, not waited for.
    client_->stop();
    client_.reset();
    connecting_ = false;
    serverUp_ = false;
    deviceWait_.stop();
    updateStatus();
}

void TelescopeLink::onServerConnected()
{
    connecting_ = false;
    if (closing_ || !client_)
        return;
    serverUp_ = true;
    // From here the device has deviceWaitMs_ to be found; chooseDevice restarts the time for it to
    // connect.
    deviceWait_.start(deviceWaitMs_);
    updateStatus();
}

void TelescopeLink::onConnectFailed()
{
    connecting_ = false;
    if (closing_ || !client_)
        return;
    client_.reset();
    problem_ = QStringLiteral("サーバー %1:%2 に接続できません").arg(address_.host).arg(address_.port);
    updateStatus();
}

void TelescopeLink::onServerLost(const QString& reason)
{
    if (closing_ || !client_)
        return;
    // Kept before the fields are cleared, since the message depends on them.
    const bool wasUp = serverUp_;
    const bool wasSlewing = slewPending_;
    client_->stop();
    client_.reset();
    connecting_ = false;
    serverUp_ = false;
    deviceWait_.stop();
    if (!reason.isEmpty())
        problem_ = wasSlewing ? QStringLiteral("導入中に望遠鏡との接続が切れました（%1）").arg(reason)
                              : QStringLiteral("望遠鏡との接続が切れました（%1）").arg(reason);
    else if (!wasUp)
        // The server refused before the connection was ever made.
        problem_ = QStringLiteral("サーバー %1:%2 に接続できません").arg(address_.host).arg(address_.port);
    else
        problem_ = wasSlewing ? QStringLiteral("導入中にサーバーとの接続が切れました")
                              : QStringLiteral("サーバーとの接続が切れました");
    // Comes after problem_ is set, because finishSlew publishes the status before it emits.
    if (wasSlewing)
        finishSlew(false);
    updateStatus();
}

QString TelescopeLink::shownDevice(const QString& name) const
{
    return data::consoleSafeText(name, kShownNameChars);
}

// The first device that fits is kept for the whole connection. A named device must match exactly;
// otherwise the interface bits decide, and missing or unreadable text gives 0 and does not fit.
// With INDI's telescope bit 1, "5" fits and "2" does not.
void TelescopeLink::chooseDevice(const PropertyNews& driverInfo)
{
    if (!deviceName_.isEmpty())
        return;
    if (!address_.device.isEmpty()) {
        if (driverInfo.device != address_.device)
            return;
    } else {
        const uint interfaces = driverInfo.texts.value(QStringLiteral("DRIVER_INTERFACE")).toUInt();
        if ((interfaces & kTelescopeInterfaceBit) == 0)
            return;
    }
    deviceName_ = driverInfo.device;
    client_->sendSwitchOn(deviceName_, kConnection, "CONNECT");
    deviceWait_.start(deviceWaitMs_);
}

void TelescopeLink::onProperty(const PropertyNews& news)
{
    if (!client_)
        return;
    if (news.name == QLatin1String(kDriverInfo))
        chooseDevice(news);
    if (news.device != deviceName_ || deviceName_.isEmpty())
        return;
    if (news.name == QLatin1String(kConnection)) {
        deviceConnected_ = news.switchesOn.contains(QStringLiteral("CONNECT"));
        // After a reconnect the coordinates must be sent again before the link is ready.
        if (!deviceConnected_)
            hasOfDateCoordinates_ = hasJ2000Coordinates_ = false;
    } else if (news.name == QLatin1String(kTrackState)) {
        trackingOn_ = news.switchesOn.contains(QStringLiteral("TRACK_ON"));
    } else if (news.name == QLatin1String(kOfDateCoordinates) ||
               news.name == QLatin1String(kJ2000Coordinates)) {
        onCoordinates(news, news.name == QLatin1String(kOfDateCoordinates));
    }
    if (isReady() && deviceWait_.isActive())
        deviceWait_.stop();
    updateStatus();
}

void TelescopeLink::onCoordinates(const PropertyNews& news, bool ofDate)
{
    (ofDate ? hasOfDateCoordinates_ : hasJ2000Coordinates_) = true;
    // The J2000 property is only read when the device lacks the other.
    if (!ofDate && hasOfDateCoordinates_)
        return;
    // A missing element becomes NaN, so it is refused as an impossible place rather than read as
    // 0.
    const double raHours = news.numbers.value(QStringLiteral("RA"), std::nan(""));
    const double decDeg = news.numbers.value(QStringLiteral("DEC"), std::nan(""));
    if (!isValidPlace(raHours, decDeg)) {
        // A place nowhere in the sky: the device's word on where it points is worthless.
        problem_ = QStringLiteral("望遠鏡がありえない座標を送ってきました（赤経 %1 時、赤緯 %2°）")
                       .arg(QString::number(raHours), QString::number(decDeg));
        if (slewPending_)
            finishSlew(false);
        return;
    }
    coordinateState_ = news.state;
    // An hour of RA is 15 degrees: 5.5 h gives 82.5°.
    const double raDeg = raHours * 15.0;
    // Both positions are set together, one as sent and the other converted for the present moment;
    // without a moment both keep their old values.
    if (const std::optional<sky::SkyMoment> moment = sky::skyMomentAt(now())) {
        if (ofDate) {
            pointingOfDate_ = sky::ApparentOfDate{raDeg, decDeg};
            pointingJ2000_ = sky::j2000OfApparent(*pointingOfDate_, *moment);
        } else {
            pointingJ2000_ = sky::EquatorialJ2000{raDeg, decDeg};
            pointingOfDate_ = sky::apparentOfDate(*pointingJ2000_, *moment);
        }
        emit pointingChanged();
    }
    // Must follow the update above: onSlewState measures pointingJ2000_ against the target.
    onSlewState(news.state);
}

void TelescopeLink::onSlewState(PropertyState state)
{
    if (state == PropertyState::Alert) {
        problem_ = QStringLiteral("望遠鏡が異常を知らせています");
        if (slewPending_)
            finishSlew(false);
        return;
    }
    if (!slewPending_)
        return;
    if (state == PropertyState::Busy) {
        // Shows that the mount has begun to move, so a later Ok means it has stopped.
        slewSawBusy_ = true;
        return;
    }
    if (state != PropertyState::Ok || !slewTarget_ || !pointingJ2000_)
        return;
    const double offArcmin = separationArcmin(slewTarget_->raDeg, slewTarget_->decDeg, pointingJ2000_->raDeg,
                                              pointingJ2000_->decDeg);
    // An Ok may still be from before the move began. At 0.5 arcminutes off the slew is done either
    // way; at 30 without a Busy it stays pending; after a Busy the mount has stopped, and
    // kSlewToleranceDeg decides.
    if (offArcmin < kArrivedArcmin) {
        finishSlew(true);
    } else if (slewSawBusy_) {
        const bool near = offArcmin <= kSlewToleranceDeg * 60.0;
        if (!near)
            problem_ =
                QStringLiteral("望遠鏡は目標から %1° 離れた所で止まりました（許容 %2°）")
                    .arg(QString::number(offArcmin / 60.0, 'f', 1), QString::number(kSlewToleranceDeg));
        finishSlew(near);
    }
}

// The message tells how far the device got: not found, connected without coordinates, or not
// connected. The client is kept, so a late answer can still make the link ready.
void TelescopeLink::onDeviceWaitOver()
{
    if (!serverUp_ || isReady())
        return;
    if (deviceName_.isEmpty())
        problem_ = address_.device.isEmpty()
                       ? QStringLiteral("サーバーに望遠鏡の装置がありません")
                       : QStringLiteral("装置「%1」が見つかりません").arg(shownDevice(address_.device));
    else if (deviceConnected_)
        problem_ = QStringLiteral("装置「%1」は赤経・赤緯を扱えません").arg(shownDevice(deviceName_));
    else
        problem_ = QStringLiteral("装置「%1」に接続できません").arg(shownDevice(deviceName_));
    updateStatus();
}

bool TelescopeLink::isReady() const
{
    return client_ && serverUp_ && deviceConnected_ && (hasOfDateCoordinates_ || hasJ2000Coordinates_);
}

QString TelescopeLink::coordinateProperty() const
{
    return QLatin1String(hasOfDateCoordinates_ ? kOfDateCoordinates : kJ2000Coordinates);
}

std::optional<sky::EquatorialJ2000> TelescopeLink::pointingJ2000() const
{
    return pointingJ2000_;
}

std::optional<sky::ApparentOfDate> TelescopeLink::pointingOfDate() const
{
    return pointingOfDate_;
}

// The target goes out in the frame the device takes: converted for the present moment when it has
// EQUATORIAL_EOD_COORD, else as J2000, where 150° becomes 10 h. When false is returned nothing was
// sent and problem_ is unchanged.
bool TelescopeLink::sendTarget(const sky::EquatorialJ2000& target, const char* onSetMode)
{
    if (!isReady())
        return false;
    const std::optional<sky::SkyMoment> moment = sky::skyMomentAt(now());
    if (!moment)
        return false;
    SentCoordinates sent{coordinateProperty(), target.raDeg / 15.0, target.decDeg};
    if (hasOfDateCoordinates_) {
        const sky::ApparentOfDate apparent = sky::apparentOfDate(target, *moment);
        sent.raHours = apparent.raDeg / 15.0;
        sent.decDeg = apparent.decDeg;
    }
    // ON_COORD_SET goes first, since it tells the device whether to slew to the coordinates that
    // follow or to sync on them.
    client_->sendSwitchOn(deviceName_, kOnCoordinateSet, onSetMode);
    client_->sendCoordinates(deviceName_, hasOfDateCoordinates_ ? kOfDateCoordinates : kJ2000Coordinates,
                             sent.raHours, sent.decDeg);
    lastSent_ = sent;
    problem_.clear();
    return true;
}

// The slew state changes only after a successful send. A second goTo during a slew replaces the
// target, with no slewFinished for the first.
bool TelescopeLink::goTo(const sky::EquatorialJ2000& target)
{
    if (!sendTarget(target, "TRACK"))
        return false;
    stoppedByUser_ = false;
    slewPending_ = true;
    slewSawBusy_ = false;
    slewTarget_ = target;
    updateStatus();
    return true;
}

bool TelescopeLink::sync(const sky::EquatorialJ2000& target)
{
    return sendTarget(target, "SYNC");
}

bool TelescopeLink::abort()
{
    if (!isReady())
        return false;
    client_->sendSwitchOn(deviceName_, kAbortMotion, "ABORT");
    // Once the mount is no longer Busy, this holds the status at Stopped until the next goTo.
    stoppedByUser_ = true;
    if (slewPending_)
        finishSlew(false);
    updateStatus();
    return true;
}

void TelescopeLink::finishSlew(bool arrived)
{
    // Cleared before the signal, so a listener can call goTo at once.
    slewPending_ = false;
    slewTarget_.reset();
    // Those who hear of the end read why in the status.
    updateStatus();
    emit slewFinished(arrived);
}

// The order of the tests matters: Busy wins over a stop by the user. trackingOn_ == false needs a
// known false, so a mount that has not reported TELESCOPE_TRACK_STATE can still count as Tracking.
void TelescopeLink::updateStatus()
{
    TelescopeStatus next{TelescopeState::Disconnected, problem_};
    if (client_ && (connecting_ || serverUp_)) {
        if (!isReady())
            next.state = TelescopeState::Connecting;
        else if (coordinateState_ == PropertyState::Busy)
            next.state = TelescopeState::Slewing;
        else if (stoppedByUser_ || coordinateState_ == PropertyState::Alert || trackingOn_ == false)
            next.state = TelescopeState::Stopped;
        else
            next.state = TelescopeState::Tracking;
    }
    if (next == status_)
        return;
    status_ = next;
    emit statusChanged(status_);
}

}  // namespace lumivex::telescope
