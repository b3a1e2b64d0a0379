#pragma once

#include <QObject>
#include <QPalette>
#include <QString>
#include <optional>

#include "charts/night_colours.h"

class QWidget;

namespace lumivex::app {

// How a window looks at night: on, it is red on black at the chosen step of brightness.
struct NightLook {
    bool on = false;
    int step = charts::kDefaultNightStep;
};

// Night vision of one window, a child of it: off until turned on, and off
// again when the window goes. While it is on, the application's palette
// and style sheet are the night's too, since the menus and dialogs the
// window opens take theirs from the application; the chart canvases paint
// the look themselves.
class NightVision final : public QObject {
    Q_OBJECT
public:
    explicit NightVision(QWidget& window);
    ~NightVision() override;

    const NightLook& look() const { return look_; }
    // Turns the window to `look`; turning it off puts back the palette and
    // style sheet from before.
    void apply(const NightLook& look);

private:
    // What the application had before night vision.
    struct DayLook {
        QPalette palette;
        QString styleSheet;
        QString styleName;
    };

    NightLook look_;
    std::optional<DayLook> day_;
};

// The look of the window `widget` is in: its night vision's, or day.
NightLook nightLookOf(const QWidget& widget);

// The palette and style sheet night vision gives the widgets at a step.
QPalette nightPalette(int step);
QString nightStyleSheet(int step);

}  // namespace lumivex::app
