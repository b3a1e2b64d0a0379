#pragma once

#include <QIcon>
#include <QProxyStyle>

namespace lumivex::app {

// The application's style while night vision is on: the style's own icons
// (a file dialog's buttons, folders and files) come in red by their
// lightness, as everything else does; the rest is the style underneath.
class NightIconStyle final : public QProxyStyle {
    Q_OBJECT
public:
    NightIconStyle(QStyle* underlying, int step);

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
    // A disabled or selected icon is made from the red one in grey or in
    // the highlight's colours; it is turned red again.
    QPixmap generatedIconPixmap(QIcon::Mode mode, const QPixmap& pixmap,
                                const QStyleOption* option) const override;
    // Text fields are drawn through the night's effect, for their caret;
    // the effect goes again with the style.
    void polish(QWidget* widget) override;
    void unpolish(QWidget* widget) override;
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;
    // The focus frame in dim red dots rather than the ground's opposite colour.
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

private:
    int step_;
};

// Every pixmap of `icon` with its light turned red, transparency kept.
QIcon nightIconOf(const QIcon& icon, int step);
QImage nightImageOf(const QImage& image, int step);

}  // namespace lumivex::app
