/*
 * Ties a toggle and a group of brightness choices to one window's night vision and to the
 * remembered settings. The constructor reads the settings, builds the menu entries from them and
 * finally applies a remembered night. From then on each action stores its value and passes the new
 * look to NightVision.
 */
#include "app/night_vision_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>

#include "app/night_look.h"
#include "app/view_menu_button.h"

namespace lumivex::app {
namespace {

const QString kNightModeKey = QStringLiteral("view/nightMode");
const QString kBrightnessKey = QStringLiteral("view/nightBrightness");

}  // namespace

QString NightVisionMenu::stepName(int step)
{
    switch (charts::validNightStep(step)) {
    case 0: return QStringLiteral("暗い");
    case 1: return QStringLiteral("やや暗い");
    case 2: return QStringLiteral("やや明るい");
    default: return QStringLiteral("明るい");
    }
}

NightVisionMenu::NightVisionMenu(QWidget& window, ViewMenuButton& viewMenuButton,
                                 data::RememberedState& remembered)
    : QObject(&window), remembered_(remembered), vision_(new NightVision(window))
{
    const bool on = remembered_.flag(kNightModeKey);
    // Put through validNightStep as NightVision::apply does, so that the choice checked below and
    // the look applied agree.
    step_ = charts::validNightStep(remembered_.number(kBrightnessKey, charts::kDefaultNightStep));
    QAction* toggle =
        viewMenuButton.addToggle(QStringLiteral("夜間モード"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N),
                                 QStringLiteral("nightModeAction"), on);
    // The step is read when the toggle fires, so a brightness picked since the start counts.
    connect(toggle, &QAction::toggled, this, [this](bool nowOn) {
        remembered_.setFlag(kNightModeKey, nowOn);
        vision_->apply(NightLook{nowOn, step_});
    });

    QMenu* brightness = viewMenuButton.viewMenu()->addMenu(QStringLiteral("夜間の明るさ"));
    brightness->setObjectName(QStringLiteral("nightBrightnessMenu"));
    auto* steps = new QActionGroup(brightness);
    for (int step = 0; step < static_cast<int>(charts::kNightRedLevels.size()); ++step) {
        QAction* choice = brightness->addAction(stepName(step));
        choice->setObjectName(QStringLiteral("nightBrightness%1").arg(step));
        choice->setCheckable(true);
        choice->setChecked(step == step_);
        steps->addAction(choice);
        // A step picked by day leaves night vision off: apply returns early without keeping it,
        // and step_ holds it for the next toggle.
        connect(choice, &QAction::triggered, this, [this, step] {
            step_ = step;
            remembered_.setNumber(kBrightnessKey, step);
            vision_->apply(NightLook{vision_->look().on, step});
        });
    }
    // The toggle was made before its signal was connected, so a remembered night has not been
    // applied yet.
    if (on)
        vision_->apply(NightLook{true, step_});
}

}  // namespace lumivex::app
