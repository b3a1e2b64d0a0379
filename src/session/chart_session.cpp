/*
 * Holds what a chart shows and draws it again from that state. drawOverview, drawDetail and
 * drawDetailAroundFound begin a new ShownChart; dragging, zooming, returning home and redrawing a
 * detail chart keep it and give showDetail a window, which it stores and draws. Drawing is handed
 * the hit boxes from which a later press finds its table row. A search goes from typed text to a
 * name entry and from there to a position. The name index and the star magnitudes are built when
 * first asked for.
 */
#include "session/chart_session.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "charts/canvas_geometry.h"
#include "charts/detail_chart.h"
#include "charts/detail_wrap.h"
#include "charts/label_placer.h"
#include "charts/true_shape_window.h"
#include "info/object_panel_text.h"
#include "info/panel_picture.h"
#include "session/star_magnitude_lookup.h"

namespace lumivex::session {
namespace {

std::optional<int> rowAt(const charts::HitBoxTable& boxes, const charts::CanvasPress& press)
{
    return charts::resolvePress(boxes, press.x, press.y, press.markerBox, press.sameBoxBefore);
}

// Has three outcomes: an empty load for a row outside the table, the file name with an error when
// the picture cannot be loaded, or the file name with a full panel.
ObjectPanelLoad objectPanel(std::span<const data::DeepSkyRecord> table, int row, info::PanelSource source,
                            const QString& pictureFolder)
{
    // Row 0 is turned away along with negative rows. The sign is tested before the cast, which
    // would turn -1 into a huge number.
    if (row <= 0 || static_cast<std::size_t>(row) >= table.size())
        return {};
    const data::DeepSkyRecord& record = table[static_cast<std::size_t>(row)];
    const QString pictureFile = QString::fromUtf8(record[data::DeepSkyRecord::PictureFile]);
    info::PanelPictureLoad load = info::loadPanelPicture(
        pictureFolder + u'/' + pictureFile, charts::kPictureCanvas.widthPx, charts::kPictureCanvas.heightPx);
    // Without its picture the panel is not built at all, so the text is missing too; the file name
    // goes along with the error.
    if (!load.picture)
        return {pictureFile, std::nullopt, load.error};
    return {pictureFile,
            ObjectPanel{std::move(*load.picture),
                        info::objectPanelText(record, source, info::creditLineFor(pictureFolder))},
            {}};
}

constexpr int kMaxCompletions = 12;
constexpr double kRingRadiusPx = 12.0;
constexpr double kRingWidthPx = 2.0;

// A ring round what a search found, wherever the window draws its position.
void drawRing(charts::ChartCanvas& canvas, const charts::DetailWindow& window, charts::SkyPoint at)
{
    const std::optional<charts::DetailPoint> placed = charts::detailChartPoint(window, at.raDeg, at.decDeg);
    if (!placed)
        return;
    const charts::DetailPoint centre = *placed;
    canvas.addOval(charts::Box{centre.x - kRingRadiusPx, centre.y - kRingRadiusPx, centre.x + kRingRadiusPx,
                               centre.y + kRingRadiusPx},
                   charts::OvalStyle{charts::Colour::None, charts::Colour::Red, kRingWidthPx});
}

// A ring round a star of an asterism, and the asterism's lines.
constexpr double kAsterismRingRadiusPx = 9.0;
constexpr double kAsterismLineWidthPx = 2.0;

std::optional<charts::DetailPoint> projected(const charts::DetailWindow& window, charts::SkyPoint at)
{
    return charts::detailChartPoint(window, at.raDeg, at.decDeg);
}

void drawAsterism(charts::ChartCanvas& canvas, const charts::DetailWindow& window, const ShownChart& shown)
{
    for (const SkyLine& line : shown.highlightedLines) {
        const std::optional<charts::DetailPoint> from = projected(window, line.from);
        const std::optional<charts::DetailPoint> to = projected(window, line.to);
        // A line needs both ends placed. When one is not, the line is left out whole, while the
        // star at the other end can still get its ring.
        if (from && to)
            canvas.addLine(from->x, from->y, to->x, to->y, charts::Colour::Red, kAsterismLineWidthPx);
    }
    for (const charts::SkyPoint& star : shown.ringedStars) {
        const std::optional<charts::DetailPoint> placed = projected(window, star);
        if (!placed)
            continue;
        const charts::DetailPoint centre = *placed;
        canvas.addOval(charts::Box{centre.x - kAsterismRingRadiusPx, centre.y - kAsterismRingRadiusPx,
                                   centre.x + kAsterismRingRadiusPx, centre.y + kAsterismRingRadiusPx},
                       charts::OvalStyle{charts::Colour::None, charts::Colour::Red, kRingWidthPx});
    }
}

// The middle of a few stars: the direction of the sum of their unit
// vectors, so that a figure across 0h is centred where it is.
charts::SkyPoint middleOf(std::span<const data::AsterismStar> stars)
{
    constexpr double kDegToRad = std::numbers::pi / 180.0;
    // Two stars on the equator at 350° and 10° add up to x = 1.97 and y = 0, which is the
    // direction 0h; the mean of the two numbers would be 180°, on the far side of the sky.
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    for (const data::AsterismStar& star : stars) {
        x += std::cos(star.decDeg * kDegToRad) * std::cos(star.raDeg * kDegToRad);
        y += std::cos(star.decDeg * kDegToRad) * std::sin(star.raDeg * kDegToRad);
        z += std::sin(star.decDeg * kDegToRad);
    }
    // atan2 answers from -180° to 180°, so -10° becomes 350° below.
    double raDeg = std::atan2(y, x) / kDegToRad;
    if (raDeg < 0.0)
        raDeg += 360.0;
    // The angles do not depend on the length of the sum, so it is not divided by the number of
    // stars. An empty list gives 0°, 0°.
    return charts::SkyPoint{raDeg, std::atan2(z, std::hypot(x, y)) / kDegToRad};
}

QString shortened(const QString& typed)
{
    // The ellipsis comes on top of the limit, so a shortened text is one character longer than
    // kLongestQueryShown.
    return typed.size() <= kLongestQueryShown ? typed : typed.left(kLongestQueryShown) + QChar(u'…');
}

}  // namespace

ChartSession::ChartSession() = default;

// Built at the first call and kept, unlike the star magnitudes, which loading a catalogue throws
// away.
const data::NameIndex& ChartSession::names() const
{
    // Bodies too: where they are comes from tonight's sky.
    if (!names_)
        names_.emplace(data::NameIndex::everyName());
    return *names_;
}

// Shared so that a caller can hold on to the lookup: when the session drops its own pointer, a
// lookup still held elsewhere is not destroyed.
std::shared_ptr<const StarMagnitudeLookup> ChartSession::starMagnitudes() const
{
    if (!starMagnitudes_)
        starMagnitudes_ =
            std::make_shared<const StarMagnitudeLookup>(starMagnitudeLookupOf(model_.catalogue()));
    return starMagnitudes_;
}

void ChartSession::prepareForFirstUse() const
{
    // The results of both calls are dropped. This one leaves the name index built, so the first
    // search does not have to wait for it.
    names();
    model_.catalogue().detailIndex().fileStars();
}

CatalogueLoad ChartSession::loadCatalogue(const char* path)
{
    return adoptCatalogue(path, data::loadCatalogueFile(path));
}

CatalogueLoad ChartSession::adoptCatalogue(const char* path, data::CatalogueFileLoad fileRead)
{
    // Dropped before the outcome is known, so the next call to starMagnitudes builds the lookup
    // from whatever catalogue the model then holds.
    starMagnitudes_.reset();
    if (const std::optional<std::string> error = model_.adoptCatalogue(path, std::move(fileRead)))
        return {false, QString::fromStdString(*error), {}};
    const data::StarCatalogue& read = model_.catalogue();
    CatalogueLoad load{true, {}, {}};
    // Unreadable rows do not fail the load: it still counts as loaded, and the warning gives their
    // number and the line of the first.
    if (read.malformedRows() > 0)
        load.warning = QStringLiteral("%1: 星として読めない行を %2 行飛ばしました (最初は %3 行目)")
                           .arg(QString::fromUtf8(path))
                           .arg(read.malformedRows())
                           .arg(read.firstMalformedLine());
    return load;
}

int ChartSession::catalogueRowCount() const
{
    return static_cast<int>(model_.catalogue().rowCount());
}

void ChartSession::drawOverview(charts::ChartCanvas& canvas, const charts::OverviewHandlers& handlers)
{
    shown_ = ShownChart{};
    // Kept so that redraw can draw the overview again. Called from redraw, this assigns the member
    // to itself, since handlers then refers to it.
    overviewHandlers_ = handlers;
    std::optional<charts::TonightOverlay> overlay = tonight_.overlay();
    // The handler is set on this local overlay at each drawing, so a new one counts from the next
    // drawing on.
    if (overlay)
        overlay->onBodyPress = onBodyPress_;
    // With tidy labels on, the chart gets a set to gather its labels in, and they are placed after
    // the rest is drawn. A null pointer leaves the labels to the chart.
    std::optional<charts::LabelSet> labels;
    if (tidyLabels_)
        labels.emplace();
    charts::drawOverviewChart(canvas, charts::disp_npole, inputs(), hitBoxes_.overview(), handlers,
                              overlay ? &*overlay : nullptr, labels ? &*labels : nullptr);
    if (labels)
        charts::placeAndDrawLabels(canvas, *labels, charts::kOverviewLabelArea, &overviewLabelMemory_);
}

void ChartSession::setTidyLabels(bool on)
{
    // Nothing is drawn here; the change shows when the chart is next drawn.
    tidyLabels_ = on;
    // Turned on again, the labels start from the chart's own places.
    overviewLabelMemory_.clear();
    detailLabelMemory_.clear();
}

void ChartSession::setBodyPressHandler(std::function<void(std::size_t bodyIndex)> onBodyPress)
{
    onBodyPress_ = std::move(onBodyPress);
}

void ChartSession::redraw(charts::ChartCanvas& canvas)
{
    if (shown_.kind == ShownChart::Kind::Overview) {
        drawOverview(canvas, overviewHandlers_);
        return;
    }
    // showDetail has no clearing step of its own, so the old items are removed first, as for
    // dragging and zooming.
    canvas.deleteAll();
    showDetail(canvas, shown_.detailWindow);
}

// The window a detail chart starts with and returns to. In true shape a figure row above 0 has the
// window chosen for that figure, and otherwise the normal scale is used; the plain chart goes by
// the position alone. It reads trueShape_ and figureRow_, so both must be set before the call.
charts::DetailWindow ChartSession::homeWindowAround(double raPos, double decPos) const
{
    if (trueShape_)
        return figureRow_ > 0 ? charts::trueShapeWindowForFigure(raPos, decPos, inputs().constellationLineTbl,
                                                                 figureRow_)
                              : charts::trueShapeWindowAt(raPos, decPos, charts::kNormalDetailScale);
    return charts::detailWindowAround(raPos, decPos);
}

void ChartSession::setTrueShape(bool on)
{
    if (on == trueShape_)
        return;
    trueShape_ = on;
    // The overview has no projection to change; the flag alone is kept for the next detail chart.
    if (shown_.kind != ShownChart::Kind::Detail)
        return;
    // These are references into shown_, not copies, so what is needed from them is read before
    // shown_ is written to.
    const charts::DetailWindow& oldHome = shown_.homeWindow;
    const charts::DetailWindow& oldShown = shown_.detailWindow;
    // Exact comparison is enough, because a chart that was not moved holds a copy of its home
    // window. Such a chart takes the new home window; one that was dragged or zoomed is converted
    // where it is. A window with its grid on round values does not count as home, even with the
    // same centre and scale.
    const bool atHome = oldShown.raPos == oldHome.raPos && oldShown.decPos == oldHome.decPos &&
                        oldShown.scale == oldHome.scale && !oldShown.gridOnRoundValues;
    const charts::DetailWindow home = homeWindowAround(oldHome.raPos, oldHome.decPos);
    // Only the state changes here. The canvas shows the new projection after a redraw.
    shown_.detailWindow = atHome ? home
                                 : charts::withProjection(oldShown, on ? charts::DetailProjection::TrueShape
                                                                       : charts::DetailProjection::Plain);
    shown_.homeWindow = home;
}

void ChartSession::drawDetail(charts::ChartCanvas& canvas, double raPos, double decPos,
                              const charts::PressHandler& onDeepSkyPress, int figureRow)
{
    // Set before homeWindowAround, which reads it to choose the window.
    figureRow_ = figureRow;
    const charts::DetailWindow home = homeWindowAround(raPos, decPos);
    // The chart starts at home, hence the window twice. A chart opened this way has no ring,
    // ringed stars or lines, so those of an earlier search go.
    shown_ = ShownChart{ShownChart::Kind::Detail, home, home, std::nullopt, {}, {}};
    onDeepSkyPress_ = onDeepSkyPress;
    showDetail(canvas, home);
}

void ChartSession::drawDetailAroundFound(charts::ChartCanvas& canvas, const SearchTarget& found,
                                         const charts::PressHandler& onDeepSkyPress)
{
    // A search result is centred on its position, so a figure row left from an earlier drawDetail
    // must not choose the window.
    figureRow_ = 0;
    // A plain chart stops at the pole rather than show the sky beyond it.
    const charts::DetailWindow home =
        trueShape_
            ? homeWindowAround(found.at.raDeg, found.at.decDeg)
            : charts::detailWindowWithinPoles(charts::detailWindowAround(found.at.raDeg, found.at.decDeg));
    // Starts with one ring at the found position; for an asterism it is taken away again below.
    shown_ = ShownChart{ShownChart::Kind::Detail, home, home, found.at, {}, {}};
    // An entry without an asterism row gives null here and keeps its single ring.
    if (const data::AsterismRow* asterism = names().asterism(found.entry)) {
        // The figure itself is what was asked for: its stars and lines, not its middle.
        shown_.ringed.reset();
        for (const data::AsterismStar& star : asterism->stars)
            shown_.ringedStars.push_back(charts::SkyPoint{star.raDeg, star.decDeg});
        for (const data::AsterismLine& line : asterism->lines) {
            // The ends of a line are indexes into the asterism's own stars and are not checked
            // here, so the table has to keep them in range.
            const data::AsterismStar& from = asterism->stars[static_cast<std::size_t>(line.from)];
            const data::AsterismStar& to = asterism->stars[static_cast<std::size_t>(line.to)];
            shown_.highlightedLines.push_back(
                SkyLine{charts::SkyPoint{from.raDeg, from.decDeg}, charts::SkyPoint{to.raDeg, to.decDeg}});
        }
    }
    onDeepSkyPress_ = onDeepSkyPress;
    showDetail(canvas, home);
}

// The common last step for detail charts. It stores the window first, so that the next drag or
// zoom starts from what is on the canvas.
void ChartSession::showDetail(charts::ChartCanvas& canvas, const charts::DetailWindow& window)
{
    shown_.detailWindow = window;
    // The design's chart keeps its own label places unless asked; the true-shape chart has none to keep.
    std::optional<charts::LabelSet> labels;
    if (tidyLabels_ || window.projection == charts::DetailProjection::TrueShape)
        labels.emplace();
    charts::LabelSet* gathered = labels ? &*labels : nullptr;
    // The magnitude limit is worked out for this window's scale at each drawing, within what the
    // model allows, so it can change with the zoom.
    charts::drawDetailChart(canvas, window, inputs(), hitBoxes_.ngcNo, onDeepSkyPress_,
                            charts::detailFaintestMagnitude(window.scale, model_.faintestMagnitude()),
                            gathered);
    // The marks come after the chart, so they lie over its stars and lines.
    if (shown_.ringed)
        drawRing(canvas, window, *shown_.ringed);
    drawAsterism(canvas, window, shown_);
    if (std::optional<charts::TonightOverlay> overlay = tonight_.overlay()) {
        overlay->onBodyPress = onBodyPress_;
        // The bodies add their labels to the set the chart has filled, so both kinds are placed
        // together. Without a set the pointer is null.
        charts::drawTonightBodiesInDetail(canvas, window, *overlay, gathered);
    }
    // Comes last, because the labels can be placed against each other only once the chart and the
    // bodies have both handed theirs in.
    if (labels)
        charts::placeAndDrawLabels(canvas, *labels, charts::detailLabelArea(window), &detailLabelMemory_);
}

bool ChartSession::dragDetail(charts::ChartCanvas& canvas, double dxPx, double dyPx)
{
    // On the overview nothing is touched, and false tells the caller so.
    if (shown_.kind != ShownChart::Kind::Detail)
        return false;
    canvas.deleteAll();
    // Each step starts from the window the last one stored, so dxPx and dyPx are the movement
    // since the previous call: two calls with 5 move the chart by 10 px in all. Passing the
    // distance from the start of the drag would count earlier steps twice.
    showDetail(canvas, charts::detailWindowDragged(shown_.detailWindow, dxPx, dyPx));
    return true;
}

bool ChartSession::zoomDetail(charts::ChartCanvas& canvas, double factor, double xPx, double yPx)
{
    if (shown_.kind != ShownChart::Kind::Detail)
        return false;
    canvas.deleteAll();
    // The factor applies to the scale now shown, not to the home scale, so repeated steps
    // multiply.
    showDetail(canvas, charts::detailWindowZoomed(shown_.detailWindow, factor, xPx, yPx));
    return true;
}

bool ChartSession::returnDetailHome(charts::ChartCanvas& canvas)
{
    if (shown_.kind != ShownChart::Kind::Detail)
        return false;
    canvas.deleteAll();
    // Dragging and zooming leave homeWindow alone, so this finds the starting view however far the
    // chart has moved. The rings and lines of a search are drawn again too.
    showDetail(canvas, shown_.homeWindow);
    return true;
}

QStringList ChartSession::completions(QStringView typed) const
{
    return names().completions(typed, kMaxCompletions, typedSoFar_);
}

// Tries an exact match with a displayed name first, then the index's own first match for the text.
// The answer holds either a target or a message, not both.
SearchOutcome ChartSession::find(QStringView query) const
{
    // A text too long to be a name is not folded, compared or copied whole.
    const bool tooLong = query.size() > data::kLongestQuery;
    // The length is judged before the spaces are trimmed, so the limit holds for the text as
    // typed.
    const QString typed = query.left(data::kLongestQuery).trimmed().toString();
    if (tooLong)
        return {std::nullopt, QStringLiteral("見つかりません：%1").arg(shortened(typed))};
    std::optional<data::NameEntry> entry;
    // A completion taken from the list names one entry exactly.
    for (const data::NameEntry& candidate : names().entries()) {
        // The first entry whose text matches is taken, so entries displayed alike are decided by
        // their order in the index.
        if (names().displayText(candidate) == typed) {
            entry = candidate;
            break;
        }
    }
    if (!entry)
        entry = names().first(typed);
    if (entry) {
        // A name that is known but has no position now, such as a body without a direction for
        // tonight, is reported as not found.
        if (const std::optional<charts::SkyPoint> at = positionOf(*entry))
            return {SearchTarget{*entry, *at}, {}};
    }
    return {std::nullopt, QStringLiteral("見つかりません：%1").arg(shortened(typed))};
}

std::optional<ObjectPanelLoad> ChartSession::foundObjectPanel(const SearchTarget& found,
                                                              const QString& pictureFolder) const
{
    // Only the two deep-sky kinds have a panel with a picture. None means there is no such panel
    // for the kind, which differs from a load that comes back with an error.
    switch (found.entry.kind) {
    case data::NameKind::DeepSky: return deepSkyObjectPanel(found.entry.row, pictureFolder);
    case data::NameKind::FeaturedDeepSky: return featuredObjectPanel(found.entry.row, pictureFolder);
    case data::NameKind::Constellation:
    case data::NameKind::Star:
    case data::NameKind::Asterism:
    case data::NameKind::Body: break;
    }
    return std::nullopt;
}

QString ChartSession::foundPanelText(const SearchTarget& found) const
{
    // Covers the kinds foundObjectPanel leaves out, except the constellation, which gets an empty
    // text here as well.
    switch (found.entry.kind) {
    case data::NameKind::Body: return tonight_.bodyPanel(static_cast<std::size_t>(found.entry.row));
    case data::NameKind::Star: {
        QStringList lines{names().displayText(found.entry)};
        // A star without a row of other names gets just its displayed name and its position.
        if (const data::StarOtherNamesRow* other = names().starOtherNames(found.entry)) {
            lines << QString::fromUtf8(other->bayerName);
            QStringList traditional;
            for (std::string_view name : other->traditionalNames) {
                // A string_view need not end in a zero byte, so the length is passed along. The
                // first character alone decides below whether the name is kept.
                const QString text = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
                // The kanji names, not their readings.
                if (!text.isEmpty() && text.front().script() == QChar::Script_Han)
                    traditional << text;
            }
            if (!traditional.isEmpty())
                lines << traditional.join(QStringLiteral("、"));
        }
        // Two decimals, so 88.7929 is written as 88.79.
        lines << QStringLiteral("赤経 %1°  赤緯 %2°")
                     .arg(found.at.raDeg, 0, 'f', 2)
                     .arg(found.at.decDeg, 0, 'f', 2);
        return lines.join(QLatin1Char('\n'));
    }
    case data::NameKind::Asterism: {
        const data::AsterismRow* asterism = names().asterism(found.entry);
        if (!asterism)
            return {};
        QStringList stars;
        for (const data::AsterismStar& star : asterism->stars)
            stars << QString::fromUtf8(star.name.data(), static_cast<qsizetype>(star.name.size()));
        return QString::fromUtf8(asterism->name.data(), static_cast<qsizetype>(asterism->name.size())) +
               QLatin1Char('\n') + stars.join(QStringLiteral("、"));
    }
    case data::NameKind::Constellation:
    case data::NameKind::DeepSky:
    case data::NameKind::FeaturedDeepSky: break;
    }
    return {};
}

// Differs from find for deep-sky objects: find gives the plot position, so that the ring sits on
// the drawn marker, while this gives the exact position when the record has one. Without one it
// falls back to positionOf, as for the other kinds.
std::optional<SearchTarget> ChartSession::targetOf(data::NameEntry entry) const
{
    // A deep-sky object's marker sits at its rounded plot position; a telescope needs the object itself.
    if (const data::DeepSkyRecord* record = names().deepSkyRecord(entry)) {
        if (const std::optional<data::PlotPosition> exact = data::exactPosition(*record))
            return SearchTarget{entry, charts::SkyPoint{exact->raDeg, exact->decDeg}};
    }
    const std::optional<charts::SkyPoint> at = positionOf(entry);
    if (!at)
        return std::nullopt;
    return SearchTarget{entry, *at};
}

std::optional<charts::SkyPoint> ChartSession::positionOf(data::NameEntry entry) const
{
    // The constellation and star tables are indexed with this row unchecked, so the entry must
    // come from this session's name index.
    const auto row = static_cast<std::size_t>(entry.row);
    switch (entry.kind) {
    case data::NameKind::Constellation: {
        // A constellation has no single place, so the position of its label stands for it.
        const data::ConstellationRow& constellation = inputs().constellationNameTbl[row];
        return charts::SkyPoint{constellation.labelRaDeg, static_cast<double>(constellation.labelDecDeg)};
    }
    case data::NameKind::DeepSky:
    case data::NameKind::FeaturedDeepSky: {
        const data::DeepSkyRecord* record = names().deepSkyRecord(entry);
        if (!record)
            return std::nullopt;
        // The position the chart plots, so a search is centred where the marker is drawn.
        const std::optional<data::PlotPosition> position = data::plotPosition(*record);
        if (!position)
            return std::nullopt;
        return charts::SkyPoint{position->raDeg, position->decDeg};
    }
    case data::NameKind::Star: {
        const data::StarNameRow& star = inputs().starNameTbl[row];
        return charts::SkyPoint{star.raDeg, star.decDeg};
    }
    case data::NameKind::Body: {
        // None when tonight's sky has no direction for this body; the search then fails instead of
        // pointing somewhere wrong.
        const std::optional<charts::SkyDirection> direction = tonight_.bodyDirection(row);
        if (!direction)
            return std::nullopt;
        return charts::SkyPoint{direction->raDeg, direction->decDeg};
    }
    case data::NameKind::Asterism: {
        const data::AsterismRow* asterism = names().asterism(entry);
        if (!asterism)
            return std::nullopt;
        return middleOf(asterism->stars);
    }
    }
    // Each case above returns, so this is reached only with a kind that is not listed.
    return std::nullopt;
}

std::optional<int> ChartSession::constellationAt(const charts::CanvasPress& press) const
{
    return rowAt(hitBoxes_.constellationNameNo, press);
}

std::optional<int> ChartSession::featuredObjectAt(const charts::CanvasPress& press) const
{
    return rowAt(hitBoxes_.MessierNo, press);
}

std::optional<int> ChartSession::deepSkyObjectAt(const charts::CanvasPress& press) const
{
    // This is the table showDetail hands to the detail chart, so the answer belongs to the chart
    // last drawn with it.
    return rowAt(hitBoxes_.ngcNo, press);
}

const data::ConstellationRow& ChartSession::constellation(int row) const
{
    // The row is not checked, unlike in objectPanel: it must be a valid one, such as
    // constellationAt gives.
    return inputs().constellationNameTbl[static_cast<std::size_t>(row)];
}

QString ChartSession::namesPanel(int constellationRow) const
{
    return info::namesPanelText(constellation(constellationRow));
}

ObjectPanelLoad ChartSession::featuredObjectPanel(int row, const QString& pictureFolder) const
{
    // Rows count within their own table, so a row from deepSkyObjectAt would name a different
    // object here.
    return objectPanel(inputs().MessierTbl, row, info::PanelSource::FeaturedMessier, pictureFolder);
}

ObjectPanelLoad ChartSession::deepSkyObjectPanel(int row, const QString& pictureFolder) const
{
    return objectPanel(inputs().NGCTbl, row, info::PanelSource::DeepSky, pictureFolder);
}

}  // namespace lumivex::session
