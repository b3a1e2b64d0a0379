#pragma once

#include <QGraphicsEffect>
#include <QImage>

namespace lumivex::app {

// A text field draws its caret by inverting what lies under it: white on
// night vision's black, cyan on its reds, whatever the palette says. The
// field is drawn through this effect, which turns every pixel too green or
// blue for the night into the step's red by its lightness; red stays as it is.
class NightFieldEffect final : public QGraphicsEffect {
    Q_OBJECT
public:
    NightFieldEffect(int step, QObject* parent = nullptr);

protected:
    void draw(QPainter* painter) override;

private:
    int step_;
};

// `image` with the pixels that have more green or blue than night vision
// allows turned red by their lightness, transparency kept; the rest untouched.
QImage nightBoundImageOf(const QImage& image, int step);

}  // namespace lumivex::app
