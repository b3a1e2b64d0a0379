/*
 * A tool button whose click opens its menu at once. Each toggle is a single action shared by the
 * menu and the window, so the window passed in must not be null.
 */
#include "app/view_menu_button.h"

#include <QAction>
#include <QMenu>

namespace lumivex::app {

ViewMenuButton::ViewMenuButton(QWidget* parent, QWidget* window) : QToolButton(parent), window_(window)
{
    setText(QStringLiteral("表示"));
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("viewMenu"));
    setMenu(menu_);
    setPopupMode(QToolButton::InstantPopup);
}

QAction* ViewMenuButton::addToggle(const QString& text, const QKeySequence& keys, const QString& objectName,
                                   bool checked)
{
    // Owned by the menu; adding it to the window's actions does not transfer ownership.
    auto* action = new QAction(text, menu_);
    action->setObjectName(objectName);
    action->setCheckable(true);
    // Set before the caller can connect to the action, so the initial state fires none of its
    // handlers.
    action->setChecked(checked);
    action->setShortcut(keys);
    // On the window as well, so the key works while the menu is closed.
    action->setShortcutContext(Qt::WindowShortcut);
    window_->addAction(action);
    menu_->addAction(action);
    return action;
}

}  // namespace lumivex::app
