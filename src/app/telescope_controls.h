#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "sky/horizontal_coordinates.h"
#include "sky/observer_place.h"
#include "sky/sky_moment.h"
#include "telescope/indi_address.h"
#include "telescope/telescope_link.h"

class QAction;
class QLabel;
class QWidget;

namespace lumivex::app {

class ToolRow;
class ViewMenuButton;

// The telescope's entries in the 「表示」 menu and its state line in the
// tool row; made only when conf.txt names an INDI server. The mount's
// network lives in TelescopeLink, so nothing here waits on it.
class TelescopeControls final : public QObject {
    Q_OBJECT
public:
    // Asked before anything hazardous is sent; true to go ahead.
    using Confirm = std::function<bool(const QString& title, const QString& question)>;

    TelescopeControls(const telescope::IndiAddress& address, QWidget* window, ViewMenuButton* menu,
                      ToolRow* row, std::function<sky::ObserverPlace()> place);

    // What 「望遠鏡を向ける」 and 「同期」 act on: the object last found or pressed.
    void setTarget(const QString& name, const sky::EquatorialJ2000& j2000);
    // A target that moves among the stars (the Sun, the Moon, a planet):
    // sent where it is at the moment it is sent, whatever moment the charts show.
    using MovingPosition = std::function<sky::EquatorialJ2000(const sky::SkyMoment&)>;
    void setMovingTarget(const QString& name, const sky::EquatorialJ2000& shownAt, MovingPosition positionAt);
    const std::optional<sky::EquatorialJ2000>& target() const { return target_; }

    // Each asks first where it must (below the horizon, near the Sun, a sync).
    void goToTarget();
    void syncToTarget();
    void abort();

    // 「望遠鏡を向ける: name」, for other menus to offer too.
    QAction* goToAction() const { return goToAction_; }
    void setConfirm(Confirm confirm) { confirm_ = std::move(confirm); }
    telescope::TelescopeLink& link() { return link_; }
    QLabel* statusLabel() const { return statusLabel_; }

private:
    void showStatus(const telescope::TelescopeStatus& status);
    bool confirm(const QString& title, const QString& question);
    // A moving target's place at the moment it is sent.
    void followMovingTarget(const sky::SkyMoment& moment);

    QWidget* window_ = nullptr;
    telescope::TelescopeLink link_;
    std::function<sky::ObserverPlace()> place_;
    QLabel* statusLabel_ = nullptr;
    QAction* connectAction_ = nullptr;
    QAction* goToAction_ = nullptr;
    QAction* syncAction_ = nullptr;
    QAction* abortAction_ = nullptr;
    QString targetName_;
    std::optional<sky::EquatorialJ2000> target_;
    MovingPosition movingPosition_;
    Confirm confirm_;
};

}  // namespace lumivex::app
