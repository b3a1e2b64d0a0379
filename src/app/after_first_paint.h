#pragma once

#include <QWidget>
#include <functional>

namespace lumivex::app {

// Runs `work` once, shortly after `window` is first painted: for what the
// first frame does not need but a first click would otherwise wait for.
void runAfterFirstPaint(QWidget& window, std::function<void()> work);

}  // namespace lumivex::app
