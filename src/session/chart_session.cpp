#include "session/chart_session.h"

#include "charts/canvas_geometry.h"
#include "charts/detail_chart.h"
#include "charts/detail_wrap.h"
#include "info/object_panel_text.h"
#include "info/panel_picture.h"

namespace lumivex::session {
namespace {

std::optional<int> rowAt(const charts::HitBoxTable& boxes, const charts::CanvasPress& press)
{
    return charts::resolveHit(boxes, static_cast<int>(press.x), static_cast<int>(press.y));
}

ObjectPanelLoad objectPanel(std::span<const data::DeepSkyRecord> table, int row, info::PanelSource source,
                            const QString& pictureFolder)
{
    if (row <= 0 || static_cast<std::size_t>(row) >= table.size())
        return {};
    const data::DeepSkyRecord& record = table[static_cast<std::size_t>(row)];
    const QString pictureFile = QString::fromUtf8(record[data::DeepSkyRecord::PictureFile]);
    info::PanelPictureLoad load = info::loadPanelPicture(
        pictureFolder + u'/' + pictureFile, charts::kPictureCanvas.widthPx, charts::kPictureCanvas.heightPx);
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
    const double raDeg = charts::wrappedRaDeg(window, at.raDeg).value_or(at.raDeg);
    const charts::DetailPoint centre = charts::detailProjection(window, raDeg, at.decDeg);
    canvas.addOval(charts::Box{centre.x - kRingRadiusPx, centre.y - kRingRadiusPx, centre.x + kRingRadiusPx,
                               centre.y + kRingRadiusPx},
                   charts::OvalStyle{charts::Colour::None, charts::Colour::Red, kRingWidthPx});
}

}  // namespace

ChartSession::ChartSession()
    : names_(data::NameTables{inputs().constellationNameTbl, inputs().NGCTbl, inputs().MessierTbl,
                              inputs().starNameTbl})
{
}

CatalogueLoad ChartSession::loadCatalogue(const char* path)
{
    if (const std::optional<std::string> error = model_.readCatalogue(path))
        return {false, QString::fromStdString(*error), {}};
    const data::StarCatalogue& read = model_.catalogue();
    CatalogueLoad load{true, {}, {}};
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

void ChartSession::drawOverview(charts::ChartCanvas& canvas, int dpos,
                                const charts::OverviewHandlers& handlers)
{
    shown_ = ShownChart{};
    overviewDpos_ = dpos;
    overviewHandlers_ = handlers;
    std::optional<charts::TonightOverlay> overlay = tonight_.overlay();
    if (overlay)
        overlay->onBodyPress = onBodyPress_;
    charts::drawOverviewChart(canvas, dpos, inputs(), hitBoxes_.overview(), handlers,
                              overlay ? &*overlay : nullptr);
}

void ChartSession::setBodyPressHandler(std::function<void(std::size_t bodyIndex)> onBodyPress)
{
    onBodyPress_ = std::move(onBodyPress);
}

void ChartSession::redraw(charts::ChartCanvas& canvas)
{
    if (shown_.kind == ShownChart::Kind::Overview) {
        drawOverview(canvas, overviewDpos_, overviewHandlers_);
        return;
    }
    canvas.deleteAll();
    showDetail(canvas, shown_.detailWindow);
}

void ChartSession::drawDetail(charts::ChartCanvas& canvas, double raPos, double decPos,
                              const charts::PressHandler& onDeepSkyPress)
{
    const charts::DetailWindow home = charts::detailWindowAround(raPos, decPos);
    shown_ = ShownChart{ShownChart::Kind::Detail, home, home, std::nullopt};
    onDeepSkyPress_ = onDeepSkyPress;
    showDetail(canvas, home);
}

void ChartSession::drawDetailAroundFound(charts::ChartCanvas& canvas, const SearchTarget& found,
                                         const charts::PressHandler& onDeepSkyPress)
{
    const charts::DetailWindow home = charts::detailWindowAround(found.at.raDeg, found.at.decDeg);
    shown_ = ShownChart{ShownChart::Kind::Detail, home, home, found.at};
    onDeepSkyPress_ = onDeepSkyPress;
    showDetail(canvas, home);
}

void ChartSession::showDetail(charts::ChartCanvas& canvas, const charts::DetailWindow& window)
{
    shown_.detailWindow = window;
    charts::drawDetailChart(canvas, window, inputs(), hitBoxes_.ngcNo, onDeepSkyPress_,
                            charts::detailFaintestMagnitude(window.scale, model_.faintestMagnitude()));
    if (shown_.ringed)
        drawRing(canvas, window, *shown_.ringed);
    if (std::optional<charts::TonightOverlay> overlay = tonight_.overlay()) {
        overlay->onBodyPress = onBodyPress_;
        charts::drawTonightBodiesInDetail(canvas, window, *overlay);
    }
}

bool ChartSession::dragDetail(charts::ChartCanvas& canvas, double dxPx, double dyPx)
{
    if (shown_.kind != ShownChart::Kind::Detail)
        return false;
    canvas.deleteAll();
    showDetail(canvas, charts::detailWindowDragged(shown_.detailWindow, dxPx, dyPx));
    return true;
}

bool ChartSession::zoomDetail(charts::ChartCanvas& canvas, double factor, double xPx, double yPx)
{
    if (shown_.kind != ShownChart::Kind::Detail)
        return false;
    canvas.deleteAll();
    showDetail(canvas, charts::detailWindowZoomed(shown_.detailWindow, factor, xPx, yPx));
    return true;
}

bool ChartSession::returnDetailHome(charts::ChartCanvas& canvas)
{
    if (shown_.kind != ShownChart::Kind::Detail)
        return false;
    canvas.deleteAll();
    showDetail(canvas, shown_.homeWindow);
    return true;
}

QStringList ChartSession::completions(QStringView typed) const
{
    return names_.completions(typed, kMaxCompletions);
}

SearchOutcome ChartSession::find(QStringView query) const
{
    const QString typed = query.trimmed().toString();
    std::optional<data::NameEntry> entry;
    // A completion taken from the list names one entry exactly.
    for (const data::NameEntry& candidate : names_.entries()) {
        if (names_.displayText(candidate) == typed) {
            entry = candidate;
            break;
        }
    }
    if (!entry)
        entry = names_.first(typed);
    if (entry) {
        if (const std::optional<charts::SkyPoint> at = positionOf(*entry))
            return {SearchTarget{*entry, *at}, {}};
    }
    return {std::nullopt, QStringLiteral("見つかりません：%1").arg(typed)};
}

std::optional<ObjectPanelLoad> ChartSession::foundObjectPanel(const SearchTarget& found,
                                                              const QString& pictureFolder) const
{
    switch (found.entry.kind) {
    case data::NameKind::DeepSky: return deepSkyObjectPanel(found.entry.row, pictureFolder);
    case data::NameKind::FeaturedDeepSky: return featuredObjectPanel(found.entry.row, pictureFolder);
    case data::NameKind::Constellation:
    case data::NameKind::Star:
    case data::NameKind::Body: break;
    }
    return std::nullopt;
}

std::optional<charts::SkyPoint> ChartSession::positionOf(data::NameEntry entry) const
{
    const auto row = static_cast<std::size_t>(entry.row);
    switch (entry.kind) {
    case data::NameKind::Constellation: {
        const data::ConstellationRow& constellation = inputs().constellationNameTbl[row];
        return charts::SkyPoint{constellation.labelRaDeg, static_cast<double>(constellation.labelDecDeg)};
    }
    case data::NameKind::DeepSky:
    case data::NameKind::FeaturedDeepSky: {
        const data::DeepSkyRecord* record = names_.deepSkyRecord(entry);
        if (!record)
            return std::nullopt;
        const std::optional<data::PlotPosition> position = data::plotPosition(*record);
        if (!position)
            return std::nullopt;
        return charts::SkyPoint{position->raDeg, position->decDeg};
    }
    case data::NameKind::Star: {
        const data::StarNameRow& star = inputs().starNameTbl[row];
        return charts::SkyPoint{star.raDeg, star.decDeg};
    }
    case data::NameKind::Body:
        // The bodies' positions come with the tonight's-sky work.
        return std::nullopt;
    }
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
    return rowAt(hitBoxes_.ngcNo, press);
}

const data::ConstellationRow& ChartSession::constellation(int row) const
{
    return inputs().constellationNameTbl[static_cast<std::size_t>(row)];
}

QString ChartSession::namesPanel(int constellationRow) const
{
    return info::namesPanelText(constellation(constellationRow));
}

ObjectPanelLoad ChartSession::featuredObjectPanel(int row, const QString& pictureFolder) const
{
    return objectPanel(inputs().MessierTbl, row, info::PanelSource::FeaturedMessier, pictureFolder);
}

ObjectPanelLoad ChartSession::deepSkyObjectPanel(int row, const QString& pictureFolder) const
{
    return objectPanel(inputs().NGCTbl, row, info::PanelSource::DeepSky, pictureFolder);
}

}  // namespace lumivex::session
