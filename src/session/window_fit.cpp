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

namespace {

// How much of the saved window lies on `area`, in 64 bits: the saved
// numbers may be anything an int holds.
qint64 overlapArea(QPoint place, QSize size, QRect area)
{
    const qint64 left = std::max<qint64>(place.x(), area.left());
    const qint64 right =
        std::min<qint64>(qint64(place.x()) + size.width(), qint64(area.left()) + area.width());
    const qint64 top = std::max<qint64>(place.y(), area.top());
    const qint64 bottom =
        std::min<qint64>(qint64(place.y()) + size.height(), qint64(area.top()) + area.height());
    return right > left && bottom > top ? (right - left) * (bottom - top) : 0;
}

// `start` moved as little as possible so that [start, start + length) lies
// in [low, high); at `low` when it is longer.
int keptWithin(int start, int length, int low, int high)
{
    return static_cast<int>(std::max<qint64>(low, std::min<qint64>(start, qint64(high) - length)));
}

}  // namespace

std::optional<QRect> rememberedGeometryOnScreens(QPoint place, QSize size, const QList<QRect>& availableAreas,
                                                 QMargins frame)
{
    if (size.width() <= 0 || size.height() <= 0 || availableAreas.isEmpty())
        return std::nullopt;
    QRect area = availableAreas.front();
    qint64 mostOverlap = 0;
    for (const QRect& candidate : availableAreas) {
        const qint64 overlap = overlapArea(place, size, candidate);
        if (overlap > mostOverlap) {
            mostOverlap = overlap;
            area = candidate;
        }
    }
    const QRect room = area.marginsRemoved(frame);
    const QSize kept = size.boundedTo(room.size()).expandedTo(kSmallestWindowSize);
    // QRect's right() is one short of the edge; left() + width() is the edge.
    const int x = keptWithin(place.x(), kept.width(), room.left(), room.left() + room.width());
    const int y = keptWithin(place.y(), kept.height(), room.top(), room.top() + room.height());
    return QRect(QPoint(x, y), kept);
}

}  // namespace lumivex::session
