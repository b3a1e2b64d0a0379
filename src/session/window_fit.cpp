#include "session/window_fit.h"

#include <algorithm>

namespace lumivex::session {

double chartScaleFor(QSize window, QSize overviewCanvas)
{
    const QSize extra = window - kDesignedWindowSize;
    const double widthScale = static_cast<double>(overviewCanvas.width() + extra.width()) /
                              static_cast<double>(overviewCanvas.width());
    const double heightScale = static_cast<double>(overviewCanvas.height() + extra.height()) /
                               static_cast<double>(overviewCanvas.height());
    return std::min(widthScale, heightScale);
}

std::optional<QRect> fittedOpeningGeometry(QRect available, QMargins frame)
{
    const QSize room = available.size().shrunkBy(frame);
    if (room.width() >= kDesignedWindowSize.width() && room.height() >= kDesignedWindowSize.height())
        return std::nullopt;
    const QSize size = kDesignedWindowSize.boundedTo(room).expandedTo(kSmallestWindowSize);
    return QRect(available.topLeft() + QPoint(frame.left(), frame.top()), size);
}

}  // namespace lumivex::session
