/*
 * Redraws its source widget from a pixmap in which pixels with more than 10 of green or blue
 * become red by their luma. The effect fetches the pixmap and paints it; nightBoundImageOf does
 * the recolouring on a copy.
 */
#include "app/night_field_effect.h"

#include <QPainter>
#include <QPixmap>

#include "charts/night_colours.h"

namespace lumivex::app {
namespace {

// The most green or blue a pixel may carry at night, as everywhere else.
constexpr int kMostGreenOrBlue = 10;

}  // namespace

NightFieldEffect::NightFieldEffect(int step, QObject* parent) : QGraphicsEffect(parent), step_(step) {}

void NightFieldEffect::draw(QPainter* painter)
{
    QPoint offset;
    const QPixmap field = sourcePixmap(Qt::DeviceCoordinates, &offset, QGraphicsEffect::NoPad);
    if (field.isNull())
        return;
    const QTransform before = painter->worldTransform();
    // The pixmap and its offset are in device coordinates already, so a world transform left in
    // place would move them a second time.
    painter->setWorldTransform(QTransform());
    painter->drawImage(offset, nightBoundImageOf(field.toImage(), step_));
    painter->setWorldTransform(before);
}

QImage nightBoundImageOf(const QImage& picture, int step)
{
    const std::array<std::uint8_t, 256> redOf = charts::nightRedByLuma(charts::NightTone::LightOnDark, step);
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            // Both must be within the limit: (200, 10, 10) stays, (200, 11, 0) is replaced.
            if (qGreen(pixel) <= kMostGreenOrBlue && qBlue(pixel) <= kMostGreenOrBlue)
                continue;
            line[x] = qRgba(redOf[static_cast<std::size_t>(charts::lumaOf(pixel & 0xFFFFFFu))], 0, 0,
                            qAlpha(pixel));
        }
    }
    return image;
}

}  // namespace lumivex::app
