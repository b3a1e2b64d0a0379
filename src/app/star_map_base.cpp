#include "app/star_map_base.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextStream>
#include <cstdio>
#include <iostream>

#include "app/description_flow.h"
#include "app/framed.h"
#include "app/scene_canvas.h"
#include "app/ui_fonts.h"
#include "charts/detail_chart.h"
#include "charts/star_dot.h"
#include "data/text_file.h"
#include "info/description_client.h"
#include "info/object_panel_text.h"
#include "info/panel_picture.h"
#include "info/service_setup.h"

namespace lumivex::app {
namespace {

constexpr const char* kCatalogueFile = "Hip.csv";
constexpr const char* kPictureFolder = "MessierImage";

struct LegendRow {
    double dotTop;
    int diameter;
    const char* text;
    double textY;
};

// The overview legend's circles are its own, a little larger than the chart's dots.
constexpr LegendRow kOverviewLegend[] = {
    {10, 12, "-1等星", 16}, {26, 10, "0等星", 31}, {42, 10, "1等星", 47},  {58, 8, "2等星", 62},
    {74, 6, "3等星", 77},   {90, 4, "4等星", 92},  {106, 2, "5等星", 107},
};

void printLine(const QString& line)
{
    QTextStream(stdout) << line << Qt::endl;
}

}  // namespace

// A failure inside a press handler ends that handler only: what was drawn
// stays, the operator learns why on the console, and the window goes on.
charts::PressHandler StarMapBase::reportingFailures(const char* handlerName,
                                            void (StarMapBase::*handler)(const charts::CanvasPress&))
{
    return [this, handlerName, handler](const charts::CanvasPress& press) {
        try {
            (this->*handler)(press);
        } catch (const std::exception& failure) {
            printLine(QStringLiteral("%1: %2").arg(QString::fromLatin1(handlerName),
                                                   QString::fromUtf8(failure.what())));
        }
    };
}

StarMapBase::StarMapBase(data::SettingsValues settings, std::shared_ptr<info::DescriptionClient> client)
    : settings_(std::move(settings)), client_(std::move(client))
{
    setWindowTitle(QStringLiteral("簡易Lumivex(Lumivex1.1.20260210)"));
    resize(1280, 768);
    create_widgets();
    set_guide_data();
    display_pole(canvas, charts::disp_npole);
}

StarMapBase::~StarMapBase() = default;

void StarMapBase::create_widgets()
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    grid->setSizeConstraint(QLayout::SetNoConstraint);

    frame1 = makeFrame(this, Relief::Ridge, 2);
    grid->addWidget(frame1, 0, 0, Qt::AlignCenter);
    auto* frame1Grid = gridOf(frame1);

    QFrame* frame11 = makeFrame(frame1, Relief::Ridge, 2);
    frame1Grid->addWidget(frame11, 0, 0, Qt::AlignCenter);
    canvasM = new SceneCanvas(canvasMW, canvasMH, frame11);
    textM = new QPlainTextEdit(frame11);
    textM->setFont(fixedWidthFont());
    textM->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    textM->setWordWrapMode(QTextOption::WrapAnywhere);
    textM->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textM->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textM->setFixedSize(textAreaSize(textM, 45, 22));
    gridOf(frame11)->addWidget(canvasM, 0, 0, Qt::AlignCenter);
    gridOf(frame11)->addWidget(textM, 1, 0, Qt::AlignCenter);

    QFrame* frame12 = makeFrame(frame1, Relief::Ridge, 2);
    frame1Grid->addWidget(frame12, 1, 0, Qt::AlignCenter);
    buttonPn = new QPushButton(QStringLiteral("北天再表示"), frame12);
    buttonx = new QPushButton(QStringLiteral("終了"), frame12);
    gridOf(frame12)->addWidget(buttonPn, 1, 0, Qt::AlignCenter);
    gridOf(frame12)->addWidget(buttonx, 5, 0, Qt::AlignCenter);
    connect(buttonPn, &QPushButton::clicked, this, [this] { display_pole(canvas, charts::disp_npole); });
    connect(buttonx, &QPushButton::clicked, this, [this] { quit_button(); });

    QFrame* frame13 = makeFrame(frame1, Relief::Ridge, 2);
    frame1Grid->addWidget(frame13, 2, 0, Qt::AlignCenter);
    canvasmag = new SceneCanvas(170, 130, frame13);
    gridOf(frame13)->addWidget(canvasmag, 0, 0, Qt::AlignCenter);

    frame3 = makeFrame(this, Relief::Flat, 2);
    grid->addWidget(frame3, 0, 1, Qt::AlignCenter);
    labelIdo1 = makeBlankLabel(frame3, 3, 24);
    labelIdo2 = makeBlankLabel(frame3, 3, 25);
    gridOf(frame3)->addWidget(labelIdo1, 0, 0, Qt::AlignCenter);
    gridOf(frame3)->addWidget(labelIdo2, 1, 0, Qt::AlignCenter);

    frame2 = makeFrame(this, Relief::Ridge, 2);
    grid->addWidget(frame2, 0, 2, Qt::AlignCenter);
    canvas = new SceneCanvas(canvasW, canvasH, frame2);
    gridOf(frame2)->addWidget(canvas, 0, 0);

    frame4 = makeFrame(this, Relief::Flat, 0);
    grid->addWidget(frame4, 1, 2, Qt::AlignCenter);
    QLabel** keidoLabels[] = {&labelKeido6, &labelKeido5, &labelKeido4,
                              &labelKeido3, &labelKeido2, &labelKeido1};
    for (int column = 0; column < 6; ++column) {
        *keidoLabels[column] = makeBlankLabel(frame4, 24, 1);
        gridOf(frame4)->addWidget(*keidoLabels[column], 0, column, Qt::AlignCenter);
    }

    drawMagnitudeLegend();
}

void StarMapBase::drawMagnitudeLegend()
{
    for (const LegendRow& row : kOverviewLegend)
        canvasmag->addOval(charts::Box{2, row.dotTop, 2.0 + row.diameter, row.dotTop + row.diameter}, charts::kBlackDot);
    for (const LegendRow& row : kOverviewLegend)
        canvasmag->addText(22, row.textY, row.text, charts::Colour::Black, 0, charts::TextAnchor::West);
}

void StarMapBase::set_guide_data()
{
    constellationNameTbl = data::constellationNameTable();
    MessierTbl = data::messierTable();
    NGCTbl = data::ngcTable();
    constellationLineTbl = data::constellationLineTable();
    starNameTbl = data::starNameTable();
    starnames = static_cast<int>(starNameTbl.size());
    messiers = static_cast<int>(MessierTbl.size());
    ngcs = static_cast<int>(NGCTbl.size());
    constellations = static_cast<int>(constellationNameTbl.size());
    lines = static_cast<int>(constellationLineTbl.size());

    const data::FileRead file = data::readWholeFile(kCatalogueFile);
    if (!file.bytes)
        throw StartupError(std::string(kCatalogueFile) + " を読めません: " + file.error);
    HipTbl = data::StarCatalogue::fromText(*file.bytes);
    hips = static_cast<int>(HipTbl.rowCount());
    if (HipTbl.malformedRows() > 0)
        printLine(QStringLiteral("%1: 星として読めない行を %2 行飛ばしました (最初は %3 行目)")
                      .arg(QString::fromLatin1(kCatalogueFile))
                      .arg(HipTbl.malformedRows())
                      .arg(HipTbl.firstMalformedLine()));

    MagTbl = data::magTable();
    Mag093Tbl = data::mag093Table();
}

charts::ChartInputs StarMapBase::chartInputs() const
{
    return charts::ChartInputs{constellationNameTbl, constellationLineTbl, MessierTbl,           NGCTbl,
                               starNameTbl,          HipTbl.stars(),       &HipTbl.detailIndex()};
}

void StarMapBase::destroyDetailFrames()
{
    delete _frame.data();
    delete _frame2.data();
    _frame = nullptr;
    _frame2 = nullptr;
    frameSeiza = nullptr;
    canvasSeiza = nullptr;
    frame13Seiza = nullptr;
    canvas13mag = nullptr;
}

void StarMapBase::display_pole(SceneCanvas* target, int dpos)
{
    destroyDetailFrames();
    charts::drawOverviewChart(*target, dpos, chartInputs(), charts::OverviewHitBoxes{constellationNameNo, MessierNo},
                      charts::OverviewHandlers{reportingFailures("c_click", &StarMapBase::c_click),
                                       reportingFailures("m_click", &StarMapBase::m_click)});
}

void StarMapBase::writePanelText(const QString& text)
{
    textM->setPlainText(text);
}

void StarMapBase::c_click(const charts::CanvasPress& press)
{
    const std::optional<int> row =
        charts::resolveHit(constellationNameNo, static_cast<int>(press.x), static_cast<int>(press.y));
    if (!row)
        return;
    const data::ConstellationRow& constellation = constellationNameTbl[static_cast<std::size_t>(*row)];
    std::optional<QString> panel = info::namesPanelText(constellation);
    if (info::serviceNamedBy(settings_.mytarget) != info::DescriptionService::None) {
        // The request blocks; the window still repaints, and presses wait until it ends.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        panel = describeConstellation(client_.get(), settings_, constellation, std::cout);
        QApplication::restoreOverrideCursor();
        if (!panel)
            return;  // the program is ending
    }
    canvasM->deleteAll();
    writePanelText(*panel);
    seiza_def(constellation.labelRaDeg, constellation.labelDecDeg);
}

void StarMapBase::seiza_def(double raPos, int decPos)
{
    // An earlier detail chart goes first, so the redisplay always finds a clean overview.
    destroyDetailFrames();
    detailWindow = charts::detailWindowAround(raPos, decPos);

    frameSeiza = makeFrame(this, Relief::Flat, 2);
    static_cast<QGridLayout*>(layout())->addWidget(frameSeiza, 0, 2, Qt::AlignLeft | Qt::AlignVCenter);
    canvasSeiza = new SceneCanvas(detailWindow.seizaW, detailWindow.seizaH, frameSeiza);
    gridOf(frameSeiza)->addWidget(canvasSeiza, 0, 0);
    frameSeiza->show();
    frameSeiza->raise();
    _frame = frameSeiza;

    frame13Seiza = makeFrame(frame1, Relief::Ridge, 2);
    gridOf(frame1)->addWidget(frame13Seiza, 2, 0, Qt::AlignCenter);
    canvas13mag = new SceneCanvas(170, 180, frame13Seiza);
    gridOf(frame13Seiza)->addWidget(canvas13mag, 0, 0);
    frame13Seiza->show();
    frame13Seiza->raise();
    charts::drawDetailLegend(*canvas13mag);
    _frame2 = frame13Seiza;

    charts::drawDetailChart(*canvasSeiza, detailWindow, chartInputs(), ngcNo,
                    reportingFailures("n_click", &StarMapBase::n_click));
}

void StarMapBase::m_click(const charts::CanvasPress& press)
{
    showObject(MessierNo, MessierTbl, press, false);
}

void StarMapBase::n_click(const charts::CanvasPress& press)
{
    showObject(ngcNo, NGCTbl, press, true);
}

void StarMapBase::showObject(const charts::HitBoxTable& hitBoxes, std::span<const data::DeepSkyRecord> table,
                             const charts::CanvasPress& press, bool withCoordinates)
{
    const std::optional<int> row = charts::resolveHit(hitBoxes, static_cast<int>(press.x), static_cast<int>(press.y));
    if (!row || static_cast<std::size_t>(*row) >= table.size())
        return;
    const data::DeepSkyRecord& record = table[static_cast<std::size_t>(*row)];
    const std::string_view fileName = record[data::DeepSkyRecord::PictureFile];
    imageM = QString::fromUtf8(fileName);

    const QString folder = QDir::currentPath() + u'/' + QString::fromLatin1(kPictureFolder);
    const info::PanelPictureLoad load = info::loadPanelPicture(folder + u'/' + imageM, imgMW, imgMH);
    if (!load.picture) {
        // The panel keeps what it showed; the operator learns which file failed.
        printLine(load.error);
        return;
    }
    img = *load.picture;
    imgphoto = img;
    canvasM->deleteAll();
    canvasM->addImage(0, 0, imgphoto);
    writePanelText(info::objectPanelText(record,
                                   withCoordinates ? info::PanelSource::DeepSky : info::PanelSource::FeaturedMessier,
                                   info::creditLineFor(folder)));
}

void StarMapBase::quit_button()
{
    close();
}

}  // namespace lumivex::app
