/*
 * Turns arrow-key presses on a watched object into sky steps while a caller-supplied predicate
 * says the sky is on. The filter installs itself on that object, which is also its parent and so
 * deletes it. A press it handles goes to the step callback and stops there; other events go on to
 * the base class.
 */
#include "app/overview_time_keys.h"

#include <QKeyEvent>

namespace lumivex::app {

OverviewTimeKeys::OverviewTimeKeys(QObject* watched, std::function<bool()> skyIsOn,
                                   std::function<void(session::SkyStep)> onStep)
    : QObject(watched), skyIsOn_(std::move(skyIsOn)), onStep_(std::move(onStep))
{
    watched->installEventFilter(this);
}

std::optional<session::SkyStep> OverviewTimeKeys::stepOfKey(int key, Qt::KeyboardModifiers modifiers)
{
    // Shift makes both axes alike: Right and Up each give PlusTenMinutes, while without it they
    // give PlusHour and PlusDay.
    const bool fine = modifiers.testFlag(Qt::ShiftModifier);
    switch (key) {
    case Qt::Key_Right: return fine ? session::SkyStep::PlusTenMinutes : session::SkyStep::PlusHour;
    case Qt::Key_Left: return fine ? session::SkyStep::MinusTenMinutes : session::SkyStep::MinusHour;
    case Qt::Key_Up: return fine ? session::SkyStep::PlusTenMinutes : session::SkyStep::PlusDay;
    case Qt::Key_Down: return fine ? session::SkyStep::MinusTenMinutes : session::SkyStep::MinusDay;
    default: return std::nullopt;
    }
}

bool OverviewTimeKeys::eventFilter(QObject* watched, QEvent* event)
{
    // The type test comes first, so the predicate runs for key presses only and the cast below is
    // valid.
    if (event->type() != QEvent::KeyPress || !skyIsOn_())
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const std::optional<session::SkyStep> step = stepOfKey(key->key(), key->modifiers());
    if (!step)
        return QObject::eventFilter(watched, event);
    onStep_(*step);
    return true;
}

}  // namespace lumivex::app
