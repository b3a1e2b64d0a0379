#pragma once

#include <QFrame>
#include <QGridLayout>
#include <QLabel>

namespace lumivex::app {

enum class Relief { Flat, Ridge };

// A frame with a grid of its own, border in pixels, content centred in its cells.
QFrame* makeFrame(QWidget* parent, Relief relief, int borderPx);
QGridLayout* gridOf(QWidget* frame);

// A label without text sized in characters and lines of the default font.
QLabel* makeBlankLabel(QWidget* parent, int columns, int lines);

}  // namespace lumivex::app
