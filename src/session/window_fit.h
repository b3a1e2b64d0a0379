#pragma once

#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <optional>

namespace lumivex::session {

// The window as it was designed: at this size the charts are drawn one
// canvas pixel to one screen pixel.
inline constexpr QSize kDesignedWindowSize{1280, 768};
// Smaller than this the panel column and the tool row no longer fit.
inline constexpr QSize kSmallestWindowSize{1024, 600};

// The scale the charts are shown at in a window of `window` (its inside,
// without frame). The chart area takes every pixel the window has beyond
// its designed size, and gives up every pixel it lacks; the panel column,
// the buttons and the tool row keep theirs. The charts keep their shape,
// so the tighter of the two directions decides.
double chartScaleFor(QSize window, QSize overviewCanvas);

// Where a window opens when nothing is remembered, given the part of the
// screen free of task bars and the frame around the window: nothing when
// the designed size fits (the window system places it, as always);
// otherwise the largest size that fits, never below the smallest, at the
// free area's top-left corner.
std::optional<QRect> fittedOpeningGeometry(QRect available, QMargins frame);

// Where a window remembered at `place` and `size` (its inside, without frame) opens
// again, given the free part of each screen there is now and the frame:
// on the screen it overlaps most (the first when it overlaps none, as after
// a screen was unplugged), no larger than that screen leaves room for, never
// below the smallest size, and moved so that it lies on the screen. Any
// int will do (the numbers come from a file); a size that is not positive
// gives nothing.
std::optional<QRect> rememberedGeometryOnScreens(QPoint place, QSize size, const QList<QRect>& availableAreas,
                                                 QMargins frame);

}  // namespace lumivex::session
