/*
 * Paints a square finder chart around one object: catalogue stars as black dots, a red symbol at
 * the centre, and labels and a frame along the edges. FinderField turns sky coordinates into
 * picture pixels and decides which stars fall inside. The stars are first collected and sorted,
 * then drawn in layers, where each later layer covers the earlier ones. The helpers set the pen,
 * brush and font they need, so they do not rely on what the previous one left behind.
 */
#include "finder_chart_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <vector>

#include "data/japanese_font.h"
#include "finder_field.h"

namespace lumivex {
namespace {

const QColor kPaper(255, 255, 255);
const QColor kStarInk(0, 0, 0);
const QColor kSymbolInk(200, 20, 20);
const QColor kNoteInk(90, 90, 90);
const QColor kFrameInk(160, 160, 160);

// Half the size of most symbols; the shapes below scale from it.
constexpr double kSymbolRadiusPx = 11.0;
constexpr double kSymbolPenPx = 1.6;
constexpr double kTextInsetPx = 4.0;
// A star whose dot reaches into the picture is drawn even if its centre lies outside.
constexpr double kStarMarginPx = 5.0;

// A star already projected, in picture pixels.
struct PlacedStar {
    QPointF point;
    double magnitude;
};

// Returns the visible stars in the order in which they are to be drawn.
std::vector<PlacedStar> starsInField(const FinderField& field, std::span<const data::CatalogueStar> stars)
{
    std::vector<PlacedStar> placed;
    for (const data::CatalogueStar& star : stars) {
        // Magnitudes grow as stars get fainter, so a larger number is dropped.
        if (star.magnitude > kFaintestDrawnMagnitude)
            continue;
        // A star may have no projected point, so the result is tested before it is used.
        const auto point = field.project(star.raDeg, star.decDeg);
        if (point && field.shows(*point, kStarMarginPx))
            placed.push_back({QPointF(point->xPx, point->yPx), star.magnitude});
    }
    // Faint first, so that a bright star's dot lies on top of its neighbours.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const PlacedStar& a, const PlacedStar& b) { return a.magnitude > b.magnitude; });
    return placed;
}

void drawStars(QPainter& painter, const std::vector<PlacedStar>& stars)
{
    painter.setPen(Qt::NoPen);
    for (const PlacedStar& star : stars) {
        // A diameter of 4 px gives radius 2 and a rim reaching to 3; a diameter of 2.8 gives 1.4,
        // which is below the limit and gets no rim.
        const double radiusPx = starDotDiameterPx(star.magnitude) / 2.0;
        // A paper-coloured rim keeps close pairs of larger dots apart.
        if (radiusPx >= 1.5) {
            painter.setBrush(kPaper);
            painter.drawEllipse(star.point, radiusPx + 1.0, radiusPx + 1.0);
        }
        painter.setBrush(kStarInk);
        painter.drawEllipse(star.point, radiusPx, radiusPx);
    }
}

// Draws the symbol around centre and leaves the painter as it was, since save and restore enclose
// every case.
void drawSymbol(QPainter& painter, FinderSymbol symbol, QPointF centre)
{
    const double r = kSymbolRadiusPx;
    painter.save();
    QPen pen(kSymbolInk, kSymbolPenPx);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);

    switch (symbol) {
    case FinderSymbol::CrossedCircle:
        painter.drawEllipse(centre, r, r);
        painter.drawLine(centre + QPointF(-r, 0), centre + QPointF(r, 0));
        painter.drawLine(centre + QPointF(0, -r), centre + QPointF(0, r));
        break;
    case FinderSymbol::DashedCircle:
        pen.setStyle(Qt::DashLine);
        // The painter holds its own copy of the pen, so the changed style must be set again.
        painter.setPen(pen);
        painter.drawEllipse(centre, r, r);
        break;
    case FinderSymbol::Square:
        painter.drawRect(QRectF(centre - QPointF(r, r), centre + QPointF(r, r)));
        break;
    case FinderSymbol::Ellipse:
        // Moving the origin to the centre first makes the rotation turn the ellipse in place. With
        // y pointing down, -30 degrees is anticlockwise. The half axes are 15.4 and 6.6 px.
        painter.translate(centre);
        painter.rotate(-30.0);
        painter.drawEllipse(QPointF(0, 0), r * 1.4, r * 0.6);
        break;
    case FinderSymbol::RayedRing: {
        // The ring has a radius of 6.05 px, and the rays run from there out to 11 px.
        const double ringR = r * 0.55;
        painter.drawEllipse(centre, ringR, ringR);
        for (const QPointF direction : {QPointF(1, 0), QPointF(-1, 0), QPointF(0, 1), QPointF(0, -1)})
            painter.drawLine(centre + direction * ringR, centre + direction * r);
        break;
    }
    case FinderSymbol::Diamond:
        painter.drawPolygon(QPolygonF({centre + QPointF(0, -r), centre + QPointF(r, 0),
                                       centre + QPointF(0, r), centre + QPointF(-r, 0)}));
        break;
    case FinderSymbol::DoubleDot:
        painter.drawEllipse(centre, r, r);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kSymbolInk);
        // The dots' centres lie about 8.1 px apart and their radii add up to 4.5, so a gap stays
        // between them.
        painter.drawEllipse(centre + QPointF(-3.5, 2.0), 2.5, 2.5);
        painter.drawEllipse(centre + QPointF(3.5, -2.0), 2.0, 2.0);
        break;
    case FinderSymbol::Reticle:
        // Four strokes from 4.95 to 14.3 px leave the middle open, so the object's own place stays
        // visible.
        for (const QPointF direction : {QPointF(1, 0), QPointF(-1, 0), QPointF(0, 1), QPointF(0, -1)})
            painter.drawLine(centre + direction * (r * 0.45), centre + direction * (r * 1.3));
        break;
    }
    // Also undoes the ellipse's shift and rotation, which would otherwise displace the labels.
    painter.restore();
}

QFont chartFont(int pixelSize, bool bold)
{
    QFont font;
    // Kanji take their Japanese forms only from a Japanese family.
    font.setFamilies({QString::fromLatin1(data::kJapaneseFontFamily), QStringLiteral("Noto Sans"),
                      QStringLiteral("DejaVu Sans")});
    // Pixels instead of points keep the text the same size whatever the resolution of the device.
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// A text in a corner or at an edge of the picture, on a paper-coloured patch
// so that stars behind it do not break it up.
void drawLabel(QPainter& painter, const QString& text, const QFont& font, const QColor& ink,
               Qt::Alignment placement)
{
    // The picture less 4 px on each side; the alignment places the text within it.
    const QRectF area = QRectF(0, 0, kFinderChartSizePx, kFinderChartSizePx)
                            .adjusted(kTextInsetPx, kTextInsetPx, -kTextInsetPx, -kTextInsetPx);
    painter.setFont(font);
    // Set before measuring: with no pen, the painter measures text as empty.
    painter.setPen(ink);
    const QRectF box = painter.boundingRect(area, placement, text);
    // The patch is 2 px wider than the text on the left and right. It must come before the text,
    // which it would otherwise cover.
    painter.fillRect(box.adjusted(-2, 0, 2, 0), kPaper);
    painter.drawText(box, placement, text);
}

}  // namespace

QImage paintFinderChart(const FinderChartSubject& subject, std::span<const data::CatalogueStar> stars)
{
    QImage image(kFinderChartSizePx, kFinderChartSizePx, QImage::Format_RGB32);
    // A new QImage has undefined contents, so the paper has to be painted first.
    image.fill(kPaper);

    const FinderField field(subject.raDeg, subject.decDeg, kFinderFieldWidthDeg, kFinderChartSizePx);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    // Stars come first, so that the symbol and the label patches lie on top of them.
    drawStars(painter, starsInField(field, stars));
    const ChartPointPx centre = field.centre();
    drawSymbol(painter, subject.symbol, QPointF(centre.xPx, centre.yPx));

    drawLabel(painter, subject.designation, chartFont(15, true), kStarInk, Qt::AlignLeft | Qt::AlignTop);
    drawLabel(painter, QStringLiteral("N"), chartFont(10, false), kNoteInk, Qt::AlignHCenter | Qt::AlignTop);
    // East is on the left when north is up, because the chart shows the sky as seen from below.
    drawLabel(painter, QStringLiteral("E"), chartFont(10, false), kNoteInk, Qt::AlignLeft | Qt::AlignVCenter);
    drawLabel(painter, QStringLiteral("%1°").arg(kFinderFieldWidthDeg), chartFont(10, false), kNoteInk,
              Qt::AlignLeft | Qt::AlignBottom);
    drawLabel(painter, QStringLiteral("生成した星図"), chartFont(10, false), kNoteInk,
              Qt::AlignRight | Qt::AlignBottom);

    painter.setPen(QPen(kFrameInk, 1.0));
    painter.setBrush(Qt::NoBrush);
    // Without antialiasing the 1 px line falls on whole pixels instead of blurring over two.
    painter.setRenderHint(QPainter::Antialiasing, false);
    // An outline of width w covers w + 1 pixels, so one is subtracted to keep the right and bottom
    // edges inside the picture. Being drawn last, the frame is not broken by dots at the edge.
    painter.drawRect(0, 0, kFinderChartSizePx - 1, kFinderChartSizePx - 1);
    return image;
}

}  // namespace lumivex
