/*
 * Turns menu actions into commands for the telescope link and shows the link's state in a label
 * and in which actions are enabled. A target is set first, fixed or with a function that gives its
 * place at a moment. Go-to and sync both need that target and a ready link, and bring a moving
 * target up to date before asking and sending. Link changes and new targets both pass through
 * showStatus, since the enabled actions depend on the two together.
 */
#include "app/telescope_controls.h"

#include <QAction>
#include <QDateTime>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QWidget>

#include "app/tool_row.h"
#include "app/view_menu_button.h"
#include "sky/sky_moment.h"
#include "telescope/goto_safety.h"

namespace lumivex::app {

TelescopeControls::TelescopeControls(const telescope::IndiAddress& address, QWidget* window,
                                     ViewMenuButton* menu, ToolRow* row,
                                     std::function<sky::ObserverPlace()> place)
    : QObject(window), window_(window), link_(address), place_(std::move(place))
{
    statusLabel_ = new QLabel(row);
    statusLabel_->setObjectName(QStringLiteral("telescopeStatus"));
    // The problem may quote the server's device name: never markup, so never a picture to load.
    statusLabel_->setTextFormat(Qt::PlainText);
    row->appendWidget(statusLabel_);
    // The actions do not exist yet, so this first call fills only the label; the call at the end
    // of the constructor sets their enabled state.
    showStatus(link_.status());
    connect(&link_, &telescope::TelescopeLink::statusChanged, this, &TelescopeControls::showStatus);

    connectAction_ =
        menu->addToggle(QStringLiteral("望遠鏡"), QKeySequence(), QStringLiteral("telescopeToggle"), false);
    connect(connectAction_, &QAction::toggled, this, [this](bool on) {
        if (on)
            link_.connectToServer();
        else
            link_.disconnectFromServer();
    });
    QMenu* entries = menu->viewMenu();
    goToAction_ = entries->addAction(QStringLiteral("望遠鏡を向ける"), this, &TelescopeControls::goToTarget);
    goToAction_->setObjectName(QStringLiteral("telescopeGoTo"));
    syncAction_ = entries->addAction(QStringLiteral("同期"), this, &TelescopeControls::syncToTarget);
    syncAction_->setObjectName(QStringLiteral("telescopeSync"));
    abortAction_ = entries->addAction(QStringLiteral("停止"), this, &TelescopeControls::abort);
    abortAction_->setObjectName(QStringLiteral("telescopeAbort"));
    // Esc stops the mount from anywhere in the window, with the menu closed.
    abortAction_->setShortcut(QKeySequence(Qt::Key_Escape));
    abortAction_->setShortcutContext(Qt::WindowShortcut);
    // showStatus disables this action while the link is not ready, and a disabled action's
    // shortcut does not fire.
    window->addAction(abortAction_);
    showStatus(link_.status());
}

void TelescopeControls::setTarget(const QString& name, const sky::EquatorialJ2000& j2000)
{
    // The empty function clears any earlier one. Without that, a star chosen after the Moon would
    // be overwritten with the Moon's place on sending.
    setMovingTarget(name, j2000, {});
}

void TelescopeControls::setMovingTarget(const QString& name, const sky::EquatorialJ2000& shownAt,
                                        MovingPosition positionAt)
{
    targetName_ = name;
    target_ = shownAt;
    movingPosition_ = std::move(positionAt);
    goToAction_->setText(QStringLiteral("望遠鏡を向ける: %1").arg(name));
    showStatus(link_.status());
}

bool TelescopeControls::confirm(const QString& title, const QString& question)
{
    // A function given through setConfirm replaces the dialog entirely. In the dialog No is the
    // default button, so a hasty Enter declines.
    if (confirm_)
        return confirm_(title, question);
    return QMessageBox::question(window_, title, question, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

void TelescopeControls::goToTarget()
{
    // Checked again although the action is disabled in these cases, because other menus call this
    // directly and the link may have dropped since they opened.
    if (!target_ || !link_.isReady())
        return;
    if (const std::optional<sky::SkyMoment> moment = sky::skyMomentAt(QDateTime::currentDateTimeUtc())) {
        // Must come before the hazard check, so that the place judged is the place sent and not
        // the one the charts showed.
        followMovingTarget(*moment);
        const QStringList hazards = telescope::goToHazards(*target_, *moment, place_());
        // Without hazards nothing is asked. With two, the question lists the target's name, then
        // each hazard on its own line.
        if (!hazards.isEmpty() && !confirm(QStringLiteral("望遠鏡を向ける"),
                                           QStringLiteral("%1\n%2。\nそれでも望遠鏡を向けますか？")
                                               .arg(targetName_, hazards.join(QStringLiteral("。\n")))))
            return;
    }
    link_.goTo(*target_);
}

void TelescopeControls::syncToTarget()
{
    if (!target_ || !link_.isReady())
        return;
    if (const std::optional<sky::SkyMoment> moment = sky::skyMomentAt(QDateTime::currentDateTimeUtc()))
        followMovingTarget(*moment);
    // Asked every time, unlike the go-to, which asks only when a hazard is found.
    if (!confirm(QStringLiteral("同期"),
                 QStringLiteral("望遠鏡は今 %1 を向いている、と架台に教えます。よろしいですか？")
                     .arg(targetName_)))
        return;
    link_.sync(*target_);
}

void TelescopeControls::followMovingTarget(const sky::SkyMoment& moment)
{
    // A fixed target has no function and stays as set. For a moving one the stored target itself
    // is replaced, so target() afterwards gives the refreshed place.
    if (movingPosition_)
        target_ = movingPosition_(moment);
}

void TelescopeControls::abort()
{
    link_.abort();
}

void TelescopeControls::showStatus(const telescope::TelescopeStatus& status)
{
    statusLabel_->setText(telescope::statusLine(status));
    const bool ready = link_.isReady();
    // Null during the constructor's first call. The three actions are created together, so testing
    // one stands for all.
    if (goToAction_) {
        goToAction_->setEnabled(ready && target_.has_value());
        syncAction_->setEnabled(ready && target_.has_value());
        // Stopping needs no target, only a ready link.
        abortAction_->setEnabled(ready);
    }
    // Clears the tick when the link has ended without the user switching it off. While an attempt
    // is still under way the tick stays, even if the status says Disconnected.
    if (connectAction_ && status.state == telescope::TelescopeState::Disconnected &&
        connectAction_->isChecked() && !link_.isConnectedOrConnecting()) {
        // Without the blocker, clearing the tick would emit toggled and call disconnectFromServer
        // from within a status update.
        const QSignalBlocker quiet(connectAction_);
        connectAction_->setChecked(false);
    }
}

}  // namespace lumivex::app
