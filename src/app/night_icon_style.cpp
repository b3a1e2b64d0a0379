/*
 * Wraps another style and turns its icons, generated pixmaps and focus frames red at a fixed step.
 * Icons go through nightIconOf, which hands one pixmap per size to nightImageOf; generated pixmaps
 * go there directly. Line edits get a NightFieldEffect when polished and lose it when unpolished.
 */
#include "app/night_icon_style.h"

#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QStyleOption>

#include "app/night_field_effect.h"
#include "charts/night_colours.h"

namespace lumivex::app {

NightIconStyle::NightIconStyle(QStyle* underlying, int step) : QProxyStyle(underlying), step_(step) {}

QIcon NightIconStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                   const QWidget* widget) const
{
    return nightIconOf(QProxyStyle::standardIcon(icon, option, widget), step_);
}

QPixmap NightIconStyle::generatedIconPixmap(QIcon::Mode mode, const QPixmap& pixmap,
                                            const QStyleOption* option) const
{
    return QPixmap::fromImage(
        nightImageOf(QProxyStyle::generatedIconPixmap(mode, pixmap, option).toImage(), step_));
}

void NightIconStyle::polish(QWidget* widget)
{
    QProxyStyle::polish(widget);
    // A widget holds one graphics effect and setting another deletes the first, so a field that
    // already has one keeps it.
    if (qobject_cast<QLineEdit*>(widget) && !widget->graphicsEffect())
        widget->setGraphicsEffect(new NightFieldEffect(step_, widget));
}

void NightIconStyle::unpolish(QWidget* widget)
{
    // The cast leaves an effect of another kind in place.
    if (qobject_cast<NightFieldEffect*>(widget->graphicsEffect()))
        widget->setGraphicsEffect(nullptr);  // deletes it
    QProxyStyle::unpolish(widget);
}

void NightIconStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const
{
    if (element != PE_FrameFocusRect) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    painter->save();
    painter->setPen(QPen(QColor(charts::nightRedOf(step_) / 2, 0, 0), 1, Qt::DotLine));
    painter->setBrush(Qt::NoBrush);
    // A one-pixel outline reaches a pixel beyond its rectangle at the right and bottom; a 20 by 10
    // frame is therefore drawn from a 19 by 9 rectangle.
    painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    painter->restore();
}

QImage nightImageOf(const QImage& picture, int step)
{
    const std::array<std::uint8_t, 256> redOf = charts::nightRedByLuma(charts::NightTone::LightOnDark, step);
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Unlike in nightBoundImageOf, no pixel is spared: one that is already red also takes the
        // table's red for its luma.
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgba(redOf[static_cast<std::size_t>(charts::lumaOf(line[x] & 0xFFFFFFu))], 0, 0,
                            qAlpha(line[x]));
    }
    return image;
}

QIcon nightIconOf(const QIcon& icon, int step)
{
    if (icon.isNull())
        return icon;
    QList<QSize> sizes = icon.availableSizes();
    // An icon may report no sizes, and the loop below would then return an empty icon.
    if (sizes.isEmpty())
        sizes = {QSize(16, 16), QSize(22, 22), QSize(32, 32)};
    QIcon night;
    // This takes the normal, off pixmap of each size; disabled and selected ones are left to
    // generatedIconPixmap.
    for (const QSize& size : sizes)
        night.addPixmap(QPixmap::fromImage(nightImageOf(icon.pixmap(size).toImage(), step)));
    return night;
}

}  // namespace lumivex::app
