#pragma once

#include <QObject>

#include "data/remembered_state.h"

class QAction;
class QWidget;

namespace lumivex::app {

class NightVision;
class ViewMenuButton;

// 「夜間モード」 (Ctrl+Shift+N) and its 「夜間の明るさ」 steps in the 「表示」
// menu of `window`. Both are remembered for the next start; a remembered
// night starts the window in red. Night vision ends with the window.
class NightVisionMenu final : public QObject {
    Q_OBJECT
public:
    NightVisionMenu(QWidget& window, ViewMenuButton& viewMenuButton, data::RememberedState& remembered);

    static QString stepName(int step);

private:
    data::RememberedState& remembered_;
    NightVision* vision_ = nullptr;
    int step_ = 0;
};

}  // namespace lumivex::app
