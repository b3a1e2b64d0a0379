#include "app/night_look.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include "app/night_icon_style.h"

namespace lumivex::app {
namespace {

// A share of the step's red: the dim reds of frames and pressed buttons.
QColor redShare(int step, int percent)
{
    return QColor(charts::nightRedOf(step) * percent / 100, 0, 0);
}

}  // namespace

NightVision::NightVision(QWidget& window) : QObject(&window) {}

NightVision::~NightVision()
{
    apply(NightLook{false, look_.step});
}

NightLook nightLookOf(const QWidget& widget)
{
    const QWidget* window = widget.window();
    const auto* vision =
        window ? window->findChild<const NightVision*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    return vision ? vision->look() : NightLook{};
}

QPalette nightPalette(int step)
{
    const QColor red = redShare(step, 100);
    const QColor black(0, 0, 0);
    QPalette palette;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // Disabled text is dimmer, as by day.
        const QColor text = group == QPalette::Disabled ? redShare(step, 55) : red;
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::ButtonText, text);
        palette.setColor(group, QPalette::BrightText, text);
        palette.setColor(group, QPalette::ToolTipText, text);
        palette.setColor(group, QPalette::Link, text);
        palette.setColor(group, QPalette::LinkVisited, text);
        palette.setColor(group, QPalette::PlaceholderText, redShare(step, 55));
        palette.setColor(group, QPalette::Window, black);
        palette.setColor(group, QPalette::Base, black);
        palette.setColor(group, QPalette::AlternateBase, redShare(step, 8));
        palette.setColor(group, QPalette::ToolTipBase, black);
        palette.setColor(group, QPalette::Button, redShare(step, 12));
        palette.setColor(group, QPalette::Light, redShare(step, 30));
        palette.setColor(group, QPalette::Midlight, redShare(step, 22));
        palette.setColor(group, QPalette::Mid, redShare(step, 16));
        palette.setColor(group, QPalette::Dark, redShare(step, 10));
        palette.setColor(group, QPalette::Shadow, black);
        palette.setColor(group, QPalette::Highlight, redShare(step, 45));
        palette.setColor(group, QPalette::HighlightedText, black);
    }
    return palette;
}

QString nightStyleSheet(int step)
{
    const QString red = redShare(step, 100).name();
    const QString frame = redShare(step, 45).name();
    const QString button = redShare(step, 12).name();
    const QString pressed = redShare(step, 30).name();
    // Every colour is given, so that no style draws its own light edges or
    // shadows in grey or white.
    return QStringLiteral(
               "QWidget { color: %1; background-color: black; selection-color: black;"
               " selection-background-color: %2; }"
               "QPushButton, QToolButton { border: 1px solid %2; background-color: %3; padding: 1px 4px; }"
               "QPushButton:pressed, QToolButton:pressed, QToolButton:checked { background-color: %4; }"
               "QLineEdit, QComboBox, QAbstractSpinBox, QAbstractItemView, QTextEdit, QPlainTextEdit"
               " { border: 1px solid %2; }"
               "QMenu { border: 1px solid %2; }"
               "QMenu::item:selected { background-color: %4; }"
               "QToolTip { border: 1px solid %2; }"
               "QHeaderView::section { background-color: %3; border: 1px solid %2; padding: 1px 4px; }"
               "QTabBar::tab { background-color: %3; border: 1px solid %2; padding: 2px 8px; }"
               "QTabBar::tab:selected { background-color: %4; }"
               "QTabWidget::pane, QGroupBox { border: 1px solid %2; }"
               "QGroupBox { margin-top: 1.2em; padding-top: 0.4em; }"
               "QGroupBox::title { subcontrol-origin: margin; left: 6px; }")
        .arg(red, frame, button, pressed);
}

void NightVision::apply(const NightLook& look)
{
    const NightLook wanted{look.on, charts::validNightStep(look.step)};
    if (wanted.on == look_.on && (!wanted.on || wanted.step == look_.step))
        return;
    look_ = wanted;
    if (wanted.on) {
        if (!day_)
            day_ = DayLook{QApplication::palette(), qApp->styleSheet(), QApplication::style()->name()};
        // The plain Windows style draws every edge and bevel from the palette;
        // Fusion adds light edges of its own in translucent white.
        QApplication::setStyle(
            new NightIconStyle(QStyleFactory::create(QStringLiteral("Windows")), wanted.step));
        QApplication::setPalette(nightPalette(wanted.step));
        qApp->setStyleSheet(nightStyleSheet(wanted.step));
    } else if (day_) {
        // The application owns its style and deletes the one it replaces: the day's is made afresh.
        QApplication::setStyle(QStyleFactory::create(day_->styleName));
        QApplication::setPalette(day_->palette);
        qApp->setStyleSheet(day_->styleSheet);
        day_.reset();
    }
    // The canvases paint the look themselves; a palette that did not change
    // for them would not repaint them.
    for (QWidget* widget : QApplication::allWidgets())
        widget->update();
}

}  // namespace lumivex::app
