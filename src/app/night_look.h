#pragma once

#include <QPalette>
#include <QString>

#include "charts/night_colours.h"

namespace lumivex::app {

// Night vision for the whole program: on, every window (charts, panel,
// menus, dialogs) is red on black at the chosen step of brightness.
struct NightLook {
    bool on = false;
    int step = charts::kDefaultNightStep;
};

// The look every widget follows now; off until turned on.
const NightLook& nightLook();

// Turns the whole application to `look`: the widgets through the
// application's palette and style sheet, the chart canvases in their own
// paint. Turning it off puts back the palette and style sheet from before.
void applyNightLook(const NightLook& look);

// The palette and style sheet night vision gives the widgets at a step.
QPalette nightPalette(int step);
QString nightStyleSheet(int step);

}  // namespace lumivex::app
