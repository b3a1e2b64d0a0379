#pragma once

#include <QObject>
#include <functional>

#include "session/tonight_sky.h"

namespace lumivex::app {

// On the overview, while tonight's sky is on, the arrow keys turn the sky
// like a planisphere: ← → an hour, ↑ ↓ a day, with Shift ten minutes.
// Held, a key repeats and the sky turns on. Otherwise the keys pass on.
class OverviewTimeKeys final : public QObject {
public:
    OverviewTimeKeys(QObject* watched, std::function<bool()> skyIsOn,
                     std::function<void(session::SkyStep)> onStep);

    // The step a key asks for; none for other keys.
    static std::optional<session::SkyStep> stepOfKey(int key, Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<bool()> skyIsOn_;
    std::function<void(session::SkyStep)> onStep_;
};

}  // namespace lumivex::app
