#pragma once

#include <QKeySequence>
#include <QToolButton>

class QAction;
class QMenu;

namespace lumivex::app {

// 「表示」 at the right end of the tool row: a menu of the view toggles.
// Each toggle's key works from anywhere in the window, with the menu closed.
class ViewMenuButton final : public QToolButton {
    Q_OBJECT
public:
    // `window` receives the toggles' keys.
    ViewMenuButton(QWidget* parent, QWidget* window);

    // A checkable entry named `objectName`, checked as `checked`, its key
    // shown beside it.
    QAction* addToggle(const QString& text, const QKeySequence& keys, const QString& objectName,
                       bool checked);

    QMenu* viewMenu() const { return menu_; }

private:
    QMenu* menu_ = nullptr;
    QWidget* window_ = nullptr;
};

}  // namespace lumivex::app
