#include "session/chart_session.h"

#include "charts/canvas_geometry.h"
#include "charts/detail_chart.h"
#include "data/text_file.h"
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

}  // namespace

ChartSession::ChartSession()
    : inputs_{data::constellationNameTable(), data::constellationLineTable(),
              data::messierTable(),           data::ngcTable(),
              data::starNameTable(),          {}}
{
}

CatalogueLoad ChartSession::loadCatalogue(const char* path)
{
    const data::FileRead file = data::readWholeFile(path);
    if (!file.bytes)
        return {false,
                QStringLiteral("%1 を読めません: %2")
                    .arg(QString::fromUtf8(path), QString::fromStdString(file.error)),
                {}};
    catalogue_ = data::StarCatalogue(data::CsvTable::parse(*file.bytes));
    inputs_.stars = catalogue_.stars();
    CatalogueLoad load{true, {}, {}};
    if (catalogue_.malformedRows() > 0)
        load.warning = QStringLiteral("%1: 星として読めない行を %2 行飛ばしました (最初は %3 行目)")
                           .arg(QString::fromUtf8(path))
                           .arg(catalogue_.malformedRows())
                           .arg(catalogue_.firstMalformedLine());
    return load;
}

int ChartSession::catalogueRowCount() const
{
    return static_cast<int>(catalogue_.rows().size());
}

void ChartSession::drawOverview(charts::ChartCanvas& canvas, int dpos,
                                const charts::OverviewHandlers& handlers)
{
    shown_ = ShownChart{};
    charts::drawOverviewChart(canvas, dpos, inputs_,
                              charts::OverviewHitBoxes{constellationNameNo_, MessierNo_}, handlers);
}

void ChartSession::drawDetail(charts::ChartCanvas& canvas, double raPos, double decPos,
                              const charts::PressHandler& onDeepSkyPress)
{
    shown_ = ShownChart{ShownChart::Kind::Detail, charts::detailWindowAround(raPos, decPos)};
    charts::drawDetailChart(canvas, shown_.detailWindow, inputs_, ngcNo_, onDeepSkyPress);
}

std::optional<int> ChartSession::constellationAt(const charts::CanvasPress& press) const
{
    return rowAt(constellationNameNo_, press);
}

std::optional<int> ChartSession::featuredObjectAt(const charts::CanvasPress& press) const
{
    return rowAt(MessierNo_, press);
}

std::optional<int> ChartSession::deepSkyObjectAt(const charts::CanvasPress& press) const
{
    return rowAt(ngcNo_, press);
}

const data::ConstellationRow& ChartSession::constellation(int row) const
{
    return inputs_.constellationNameTbl[static_cast<std::size_t>(row)];
}

QString ChartSession::namesPanel(int constellationRow) const
{
    return info::namesPanelText(constellation(constellationRow));
}

ObjectPanelLoad ChartSession::featuredObjectPanel(int row, const QString& pictureFolder) const
{
    return objectPanel(inputs_.MessierTbl, row, info::PanelSource::FeaturedMessier, pictureFolder);
}

ObjectPanelLoad ChartSession::deepSkyObjectPanel(int row, const QString& pictureFolder) const
{
    return objectPanel(inputs_.NGCTbl, row, info::PanelSource::DeepSky, pictureFolder);
}

}  // namespace lumivex::session
