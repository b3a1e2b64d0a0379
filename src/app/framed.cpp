#include "app/framed.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QTextDocument>

namespace lumivex::app {
namespace {

// Blank labels take their size from the plain interface font: the Japanese
// family's taller lines would push the chart down.
QFontMetrics labelMetrics()
{
    return QFontMetrics(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
}

constexpr int kLabelPaddingPx = 2;

}  // namespace

QFrame* makeFrame(QWidget* parent, Relief relief, int borderPx)
{
    auto* frame = new QFrame(parent);
    if (relief == Relief::Ridge && borderPx > 0) {
        // A raised box with one-pixel lines draws as a two-pixel ridge.
        frame->setFrameStyle(QFrame::Box | QFrame::Raised);
        frame->setLineWidth(borderPx / 2);
        frame->setMidLineWidth(0);
    } else {
        frame->setFrameStyle(QFrame::NoFrame);
        frame->setContentsMargins(borderPx, borderPx, borderPx, borderPx);
    }
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    return frame;
}

QGridLayout* gridOf(QWidget* frame)
{
    return static_cast<QGridLayout*>(frame->layout());
}

QLabel* makeBlankLabel(QWidget* parent, int columns, int lines)
{
    auto* label = new QLabel(parent);
    const QFontMetrics metrics = labelMetrics();
    label->setFixedSize(metrics.horizontalAdvance(u'0') * columns + 2 * kLabelPaddingPx,
                        metrics.lineSpacing() * lines + 2 * kLabelPaddingPx);
    return label;
}

}  // namespace lumivex::app
