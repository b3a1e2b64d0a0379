/*
 * Lays controls out in one row of fixed height, left to right in the order they are appended.
 */
#include "app/tool_row.h"

#include <QHBoxLayout>

namespace lumivex::app {
namespace {

constexpr int kControlSpacingPx = 6;

}  // namespace

ToolRow::ToolRow(QWidget* parent, int maxWidthPx, int heightPx) : QWidget(parent)
{
    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(kControlSpacingPx);
    row_->setSizeConstraint(QLayout::SetMinAndMaxSize);
    setMaximumWidth(maxWidthPx);
    setFixedHeight(heightPx);
}

void ToolRow::appendWidget(QWidget* widget)
{
    widget->setParent(this);
    // height() is the fixed height set in the constructor; a taller control is squeezed to it.
    widget->setMaximumHeight(height());
    row_->addWidget(widget, 0, Qt::AlignVCenter);
}

}  // namespace lumivex::app
