#pragma once

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMenu>
#include <QPointer>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "charts/chart_canvas.h"
#include "charts/night_colours.h"

namespace lumivex::app {

class DrawingRunItem;

// A drawing canvas widget: a QGraphicsView over its own scene, white
// background, origin at the top-left pixel, no scroll bars. Its scene keeps
// the size it was made with; the widget shows it at a scale, drawn anew at
// that scale rather than stretched.
//
// The canvas answers presses on its markers itself: a press answers the
// marker whose dot it reaches (charts::markersReached); where it reaches
// several, a small menu names them and the one picked answers.
class SceneCanvas final : public QGraphicsView, public charts::ChartCanvas {
    Q_OBJECT
public:
    SceneCanvas(int widthPx, int heightPx, QWidget* parent = nullptr);

    charts::ItemId addOval(const charts::Box& box, const charts::OvalStyle& style) override;
    charts::ItemId addLine(double x1, double y1, double x2, double y2, charts::Colour colour,
                           double width) override;
    charts::ItemId addText(double x, double y, std::string_view utf8Text, charts::Colour colour,
                           int pointSize, charts::TextAnchor anchor) override;
    charts::ItemId addMarker(const charts::Box& box, charts::Colour fill,
                             charts::PressHandler onPress) override;
    void nameMarker(charts::ItemId marker, std::string_view utf8Name) override;
    charts::PixelBox boundingBox(charts::ItemId item) const override;
    charts::TextSize textSize(std::string_view utf8Text, int pointSize) override;
    charts::ItemId addPolygon(std::span<const charts::CanvasPoint> points,
                              const charts::ShadeStyle& style) override;
    void deleteAll() override;

    // Shows a picture with its top-left corner at (x, y).
    charts::ItemId addImage(double x, double y, const QImage& image);

    // The scene item that draws a canvas item. Lines, circles, texts and
    // dots drawn one after another share one scene item.
    QGraphicsItem* item(charts::ItemId id) const { return items_.at(static_cast<std::size_t>(id)); }
    int itemCount() const { return static_cast<int>(items_.size()); }

    // Shows the scene `scale` times its size (1: as made), the widget sized to match.
    void setChartScale(double scale);
    double chartScale() const { return scale_; }

    // Whether the last press went to a marker (or to a choice between markers).
    bool lastPressWentToMarker() const { return lastPressWentToMarker_; }
    // The choice between markers open now, if any.
    QMenu* markerChoice() const { return markerChoice_; }

protected:
    // With night vision on, the chart is drawn aside and shown in red.
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    struct Marker {
        charts::PixelBox box;
        int sameBoxBefore = 0;  // markers drawn earlier with this very box
        charts::PressHandler onPress;
        QString name;
    };

    void answer(const Marker& marker, bool withShift, const QPointF& at);
    void offerChoice(const std::vector<std::size_t>& reached, bool withShift, const QPointF& at,
                     const QPoint& globalPos);
    void closeMarkerChoice();
    void paintAtNight(QPaintEvent* event, int step);

    // The run the next line, circle, text or dot joins: the last one, unless an item of its own came after
    // it.
    DrawingRunItem& drawingRun();
    charts::ItemId remember(QGraphicsItem* item, const charts::Box& drawnBox);
    // pointSize 0: the canvas's default font. Made once per size and kept.
    const QFont& fontOfSize(int pointSize);

    QGraphicsScene scene_;
    std::vector<QGraphicsItem*> items_;
    std::vector<charts::Box> drawnBoxes_;
    std::map<int, QFont> fonts_;
    // Texts measured for the label placer, by point size and text: a redrawn
    // chart asks for the same names again.
    std::map<std::pair<int, std::string>, charts::TextSize> measured_;
    DrawingRunItem* run_ = nullptr;  // the run the next drawing joins, if the last item was in a run
    // How the canvas turns red at night: a chart is ink on paper; a picture
    // shown on it says for itself.
    charts::NightTone nightTone_ = charts::NightTone::InkOnPaper;
    // Markers in drawing order, each with its canvas item id.
    std::vector<Marker> markers_;
    std::map<charts::ItemId, std::size_t> markerOfItem_;
    std::map<std::tuple<int, int, int, int>, int> markersWithBox_;
    int widthPx_ = 0;
    int heightPx_ = 0;
    double scale_ = 1.0;
    bool lastPressWentToMarker_ = false;
    QPointer<QMenu> markerChoice_;
};

}  // namespace lumivex::app
