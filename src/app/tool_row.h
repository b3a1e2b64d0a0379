#pragma once

#include <QWidget>

class QHBoxLayout;

namespace lumivex::app {

// One row of controls in the strip below the chart, laid over the blank
// strip there: the search box at its left end, further controls appended
// after it. Its height stays within the strip's so nothing else moves.
class ToolRow final : public QWidget {
    Q_OBJECT
public:
    ToolRow(QWidget* parent, int maxWidthPx, int heightPx);

    // Puts a control after those already in the row.
    void appendWidget(QWidget* widget);

private:
    QHBoxLayout* row_ = nullptr;
};

}  // namespace lumivex::app
