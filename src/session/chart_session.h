#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>
#include <optional>
#include <string>

#include "charts/chart_canvas.h"
#include "charts/chart_hit_boxes.h"
#include "charts/chart_inputs.h"
#include "charts/chart_model.h"
#include "charts/detail_navigation.h"
#include "charts/detail_window.h"
#include "charts/hit_boxes.h"
#include "charts/label_placer.h"
#include "charts/overview_chart.h"
#include "data/catalogue_file.h"
#include "data/name_index.h"
#include "data/sky_tables.h"
#include "data/star_catalogue.h"
#include "session/tonight_list.h"
#include "session/tonight_sky.h"

namespace lumivex::session {

// A line between two sky points, such as one of an asterism's.
struct SkyLine {
    charts::SkyPoint from;
    charts::SkyPoint to;
};

// The chart the viewer shows now.
struct ShownChart {
    enum class Kind { Overview, Detail };
    Kind kind = Kind::Overview;
    // Meaningful while a detail chart is shown: the window drawn now, the
    // one the chart opened with (Home goes back to it), and the position a
    // search ringed, if any.
    charts::DetailWindow detailWindow;
    charts::DetailWindow homeWindow;
    std::optional<charts::SkyPoint> ringed;
    // An asterism found by name: its stars ringed, its lines drawn.
    std::vector<charts::SkyPoint> ringedStars;
    std::vector<SkyLine> highlightedLines;
};

// Something found by name, and where it is in the sky: a constellation's
// label point, a deep-sky object's plot position, a named star's position,
// the middle of an asterism, a body's place at tonight's sky's moment.
struct SearchTarget {
    data::NameEntry entry;
    charts::SkyPoint at;
};

struct SearchOutcome {
    std::optional<SearchTarget> target;
    QString message;  // 「見つかりません：…」 when nothing was found, else empty
};

// The longest part of a query the not-found message repeats.
inline constexpr qsizetype kLongestQueryShown = 20;

// The outcome of reading the star catalogue.
struct CatalogueLoad {
    bool loaded = false;
    QString error;    // why it could not be read, naming the file
    QString warning;  // rows that were skipped, for the console; empty when none
};

// What a press on an object marker puts into the information panel.
struct ObjectPanel {
    QImage picture;  // scaled to the panel's picture size
    QString text;
};

struct ObjectPanelLoad {
    QString pictureFile;  // as the table names it, also when it cannot be shown
    std::optional<ObjectPanel> panel;
    QString error;  // why the picture could not be shown, naming the file; empty for a row not in the table
};

// Everything the viewer knows and shows, without widgets: the chart model (sky
// tables and star catalogue, as export reads them), the three hit-box tables
// and the chart shown. It draws the
// charts on any canvas, finds the table row of a press and builds the
// information panel's texts; the window only forwards to it.
class ChartSession {
public:
    ChartSession();

    CatalogueLoad loadCatalogue(const char* path);
    // The same for a file already read (`fileRead`, from `path`).
    CatalogueLoad adoptCatalogue(const char* path, data::CatalogueFileLoad fileRead);
    // Builds now what the overview does not draw but the first search or
    // detail chart needs (the name index, the detail chart's star index),
    // which is otherwise built on that first use.
    void prepareForFirstUse() const;

    const charts::ChartInputs& inputs() const { return model_.inputs(); }
    const data::StarCatalogue& catalogue() const { return model_.catalogue(); }
    // Records in the catalogue file, its header row included.
    int catalogueRowCount() const;
    // The named stars' magnitudes in the catalogue, read on first use and
    // kept until another catalogue is adopted: reading them passes over
    // every row. The lookup is safe on any thread and outlives the session.
    std::shared_ptr<const StarMagnitudeLookup> starMagnitudes() const;

    // Hit-box tables: slots by table row, slot 0 never filled.
    const charts::HitBoxTable& constellationNameNo() const { return hitBoxes_.constellationNameNo; }
    const charts::HitBoxTable& MessierNo() const { return hitBoxes_.MessierNo; }
    const charts::HitBoxTable& ngcNo() const { return hitBoxes_.ngcNo; }

    // Draws on an emptied canvas and makes it the chart shown.
    // The northern chart, the only one there is.
    void drawOverview(charts::ChartCanvas& canvas, const charts::OverviewHandlers& handlers);
    // A constellation's chart: around its label point; in true shape, at a
    // scale its stick figure (figureRow of the line table; 0: none) fits in.
    void drawDetail(charts::ChartCanvas& canvas, double raPos, double decPos,
                    const charts::PressHandler& onDeepSkyPress, int figureRow = 0);
    const ShownChart& shown() const { return shown_; }

    // Whether detail charts are drawn in their true shape (stereographic)
    // rather than the design's plain RA/Dec grid. Off at first. Changing it
    // while a detail chart is shown turns that chart, and its home, into the
    // other projection about the same centre; redraw() then draws it.
    void setTrueShape(bool on);
    bool trueShape() const { return trueShape_; }

    // Tonight's sky: both charts draw it while it is on. After changing it,
    // redraw() draws the chart shown again, as it was asked for.
    TonightSky& tonightSky() { return tonight_; }
    const TonightSky& tonightSky() const { return tonight_; }
    // Called with the body's index (kSolarSystemBodies order) on a press on
    // its marker, in either chart.
    void setBodyPressHandler(std::function<void(std::size_t bodyIndex)> onBodyPress);
    void redraw(charts::ChartCanvas& canvas);

    // Labels placed so that none covers another or a marker: off until
    // turned on; redraw() shows the change. Each chart keeps its labels
    // where they were from one drawing to the next while it is on.
    void setTidyLabels(bool on);
    bool tidyLabels() const { return tidyLabels_; }

    // Finding by name. Completions are the display texts of the best matches;
    // a query equal to one of them finds exactly that entry.
    QStringList completions(QStringView typed) const;
    SearchOutcome find(QStringView query) const;
    // 「M42 オリオン大星雲」: how the search names an entry.
    QString displayText(data::NameEntry entry) const { return names().displayText(entry); }
    // Where an entry is: as the search finds it, but a deep-sky object to the
    // arcsecond rather than where its marker is plotted; none for a body
    // while tonight's moment is out of range.
    std::optional<SearchTarget> targetOf(data::NameEntry entry) const;
    // The detail chart centred on what was found, at the normal scale, with
    // a ring round it; presses on deep-sky markers call onDeepSkyPress.
    void drawDetailAroundFound(charts::ChartCanvas& canvas, const SearchTarget& found,
                               const charts::PressHandler& onDeepSkyPress);
    // The panel a press on a found deep-sky object's marker shows; none for
    // the other kinds.
    std::optional<ObjectPanelLoad> foundObjectPanel(const SearchTarget& found,
                                                    const QString& pictureFolder) const;
    // The panel text of a found star, asterism or body (the body's as a press
    // on its marker gives it); empty for constellations and deep-sky objects,
    // which have panels of their own.
    QString foundPanelText(const SearchTarget& found) const;

    // Moving around the detail chart shown: each empties the canvas and draws
    // the new window, its hit boxes and ring included. False, with nothing
    // drawn, while the overview is shown.
    bool dragDetail(charts::ChartCanvas& canvas, double dxPx, double dyPx);
    bool zoomDetail(charts::ChartCanvas& canvas, double factor, double xPx, double yPx);
    bool returnDetailHome(charts::ChartCanvas& canvas);
    // The faintest magnitude in the catalogue, or 9.5 when it holds none fainter.
    double catalogueFaintestMagnitude() const { return model_.faintestMagnitude(); }

    // The table row whose marker the press point falls on, as the hit-box tables say.
    std::optional<int> constellationAt(const charts::CanvasPress& press) const;
    std::optional<int> featuredObjectAt(const charts::CanvasPress& press) const;
    std::optional<int> deepSkyObjectAt(const charts::CanvasPress& press) const;

    const data::ConstellationRow& constellation(int row) const;
    // Latin name, Japanese name and an empty line.
    QString namesPanel(int constellationRow) const;
    // The picture from pictureFolder and the object's facts; deep-sky objects
    // add their coordinates.
    ObjectPanelLoad featuredObjectPanel(int row, const QString& pictureFolder) const;
    ObjectPanelLoad deepSkyObjectPanel(int row, const QString& pictureFolder) const;

private:
    void showDetail(charts::ChartCanvas& canvas, const charts::DetailWindow& window);
    charts::DetailWindow homeWindowAround(double raPos, double decPos) const;
    std::optional<charts::SkyPoint> positionOf(data::NameEntry entry) const;
    const data::NameIndex& names() const;

    charts::ChartModel model_;
    charts::ChartHitBoxes hitBoxes_ = model_.emptyHitBoxes();
    // Made on first use: the overview needs no names.
    mutable std::optional<data::NameIndex> names_;
    mutable std::shared_ptr<const StarMagnitudeLookup> starMagnitudes_;
    // The search field's last text, so that typing on narrows the lookup.
    mutable data::NameIndex::Narrowing typedSoFar_;
    charts::PressHandler onDeepSkyPress_;
    ShownChart shown_;
    TonightSky tonight_;
    std::function<void(std::size_t)> onBodyPress_;
    charts::OverviewHandlers overviewHandlers_;
    bool trueShape_ = false;
    int figureRow_ = 0;  // the stick figure the detail chart shown opened around, 0: none
    bool tidyLabels_ = false;
    charts::LabelMemory overviewLabelMemory_;
    charts::LabelMemory detailLabelMemory_;
};

}  // namespace lumivex::session
