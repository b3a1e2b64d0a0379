/*
 * Builds the star map's main window and answers what happens in it. The constructor lays out the
 * widgets, loads the catalogue, sets up the sky of the moment and draws the overview; a failed
 * catalogue load ends it with an exception. From then on, presses, searches and controls change
 * the session's state and have it draw on the overview canvas or on a detail canvas laid over it,
 * while the panel on the left shows text and a picture. The detail canvas comes and goes, so code
 * that uses it checks that it exists or makes it first. Window size and view toggles are
 * remembered between runs.
 */
#include "app/star_map_base.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QShortcut>
#include <QTextStream>
#include <QTimeZone>
#include <cstdio>
#include <iostream>
#include <limits>

#include "app/after_first_paint.h"
#include "app/chart_export_actions.h"
#include "app/detail_chart_moves.h"
#include "app/framed.h"
#include "app/night_vision_menu.h"
#include "app/overview_time_keys.h"
#include "app/panel_text_view.h"
#include "app/program_version.h"
#include "app/scene_canvas.h"
#include "app/search_box.h"
#include "app/telescope_controls.h"
#include "app/tonight_controls.h"
#include "app/tonight_dialog.h"
#include "app/tonight_sheet.h"
#include "app/tool_row.h"
#include "app/ui_fonts.h"
#include "app/view_menu_button.h"
#include "charts/detail_chart.h"
#include "charts/overview_legend.h"
#include "data/working_folder.h"
#include "info/service_setup.h"
#include "info/stream_planner.h"
#include "session/export_choice.h"
#include "session/found_name_route.h"
#include "session/panel_note.h"
#include "session/place_choice.h"
#include "session/window_fit.h"
#include "sky/observer_place.h"
#include "sky/sky_moment.h"
#include "sky/sky_settings.h"
#include "sky/wall_clock.h"
#include "telescope/indi_address.h"

namespace lumivex::app {
namespace {

// The end-of-line marker also flushes the stream, so a line reaches the console at once and not
// when some buffer fills.
void printLine(const QString& line)
{
    QTextStream(stdout) << line << Qt::endl;
}

// placeWindow reads these keys and closeEvent writes them. Renaming one makes the window forget
// the value stored under the old name.
const QString kWindowXKey = QStringLiteral("window/x");
const QString kWindowYKey = QStringLiteral("window/y");
const QString kWindowWidthKey = QStringLiteral("window/width");
const QString kWindowHeightKey = QStringLiteral("window/height");
const QString kWindowMaximizedKey = QStringLiteral("window/maximized");

// The frame a window system draws round a window, as far as it can be known
// before the window is shown: a title bar and thin borders.
constexpr QMargins kTypicalFrame{4, 32, 4, 4};

// A failure inside a handler ends that handler only: what was drawn stays,
// the operator learns why on the console, and the window goes on.
template <typename Handler>
void reportingFailure(const char* handlerName, Handler&& handler)
{
    // Catches what derives from std::exception; anything else thrown passes through. The name goes
    // before the reason, so a failure in a search reads "goToName: " and then the exception's
    // text.
    try {
        handler();
    } catch (const std::exception& failure) {
        printLine(QStringLiteral("%1: %2").arg(QString::fromLatin1(handlerName),
                                               QString::fromUtf8(failure.what())));
    }
}

}  // namespace

// Turns a member function into a press handler that a chart can keep. It holds the bare window
// pointer and the bare name pointer, so the name must outlive the handler: the callers here pass
// string literals.
charts::PressHandler StarMapBase::reportingFailures(const char* handlerName,
                                                    void (StarMapBase::*handler)(const charts::CanvasPress&))
{
    return [this, handlerName, handler](const charts::CanvasPress& press) {
        reportingFailure(handlerName, [&] { (this->*handler)(press); });
    };
}

// The order of the steps in the body matters. create_widgets makes the canvases and controls that
// the later steps use, set_guide_data loads the catalogue before anything is drawn from it, and
// startTonightsSky gives the session its place and time before display_pole draws the first chart.
StarMapBase::StarMapBase(data::SettingsValues settings, std::shared_ptr<info::StreamPlanner> client,
                         const session::WindowFiles& files,
                         std::unique_ptr<data::CatalogueReadAhead> catalogueReadAhead)
    : settings_(std::move(settings)),
      remembered_(files.rememberedPath),
      client_(std::move(client)),
      catalogueReadAhead_(std::move(catalogueReadAhead))
{
    // The callback ends in showDescription, which writes to textM. That widget is made further
    // down by create_widgets, so no description may be asked for before then.
    description_ = std::make_unique<session::DescriptionSession>(
        settings_, client_, files.answersPath, std::cout,
        [this](const session::DescriptionPanel& panel, session::PanelChange change) {
            showDescription(panel, change);
        });
    setWindowTitle(QStringLiteral("簡易Lumivex(Lumivex1.1.20260210)  バージョン %1")
                       .arg(QString::fromLatin1(kProgramVersion)));
    resize(session::kDesignedWindowSize);
    setMinimumSize(session::kSmallestWindowSize);
    if (!remembered_.damageNote().isEmpty())
        printLine(remembered_.damageNote());
    create_widgets();
    placeWindow();
    set_guide_data();
    startTonightsSky();
    display_pole();
    installChartExportActions(
        *this, [this] { return chartForPaper(); },
        [this](QMenu& menu, const QPoint& windowPos) { addTelescopeEntriesAt(menu, windowPos); });
    // The search box is held through a QPointer because this runs later, when the box may already
    // be gone. A failure while preparing costs one console line and the window goes on; if the
    // session's part throws, the description's part is skipped.
    runAfterFirstPaint(*this, [this, search = QPointer<SearchBox>(searchBox)] {
        if (search)
            search->offerClearing();
        reportingFailure("prepare", [&] {
            session_.prepareForFirstUse();
            description_->prepareForFirstUse();
        });
    });
}

// Collects the chart on show with the inputs, sky overlay and title suffix that belong to it. The
// export actions get this as a function and not as a value, so they receive the chart as it stands
// when they call it.
ExportedChart StarMapBase::chartForPaper() const
{
    return ExportedChart{chartToExport(), session_.inputs(), session_.tonightSky().overlay(),
                         session::tonightTitleSuffix(session_.tonightSky())};
}

// Tries the remembered geometry first, then an opening geometry fitted to the window's screen. If
// neither gives a rectangle, the designed size set in the constructor stays.
void StarMapBase::placeWindow()
{
    // Numbers from a file: kept to the screens there are now, so that a size
    // no screen holds does not make a window that large.
    constexpr int kUnset = std::numeric_limits<int>::min();
    // The lowest int stands for "nothing remembered", since zero and negative numbers are real
    // positions: a screen to the left of the main one has negative x. One missing coordinate is
    // enough to drop the remembered place.
    const QPoint place(remembered_.number(kWindowXKey, kUnset), remembered_.number(kWindowYKey, kUnset));
    const QSize size(remembered_.number(kWindowWidthKey, 0), remembered_.number(kWindowHeightKey, 0));
    QList<QRect> areas;
    for (const QScreen* each : QGuiApplication::screens())
        areas << each->availableGeometry();
    if (place.x() != kUnset && place.y() != kUnset) {
        if (const std::optional<QRect> restored =
                session::rememberedGeometryOnScreens(place, size, areas, kTypicalFrame)) {
            // The plain geometry is set before the maximized state is added, so a window that
            // opens maximized has this rectangle to go back to.
            setGeometry(*restored);
            if (remembered_.flag(kWindowMaximizedKey))
                setWindowState(windowState() | Qt::WindowMaximized);
            return;
        }
    }
    if (const QScreen* shownOn = screen()) {
        if (const std::optional<QRect> fitted =
                session::fittedOpeningGeometry(shownOn->availableGeometry(), kTypicalFrame))
            setGeometry(*fitted);
    }
}

void StarMapBase::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitChartsToWindow();
}

// Stores the geometry without the window's frame, which is what setGeometry in placeWindow takes
// back. For example, a window maximized over a 1920 by 1080 screen whose normal place is (100, 80)
// at 1000 by 700 stores 100, 80, 1000, 700 and the maximized flag, not the screen's size.
void StarMapBase::closeEvent(QCloseEvent* event)
{
    // A maximized window remembers the size it comes back to.
    const bool maximized = isMaximized();
    const QRect kept = maximized ? normalGeometry() : geometry();
    remembered_.setNumber(kWindowXKey, kept.x());
    remembered_.setNumber(kWindowYKey, kept.y());
    remembered_.setNumber(kWindowWidthKey, kept.width());
    remembered_.setNumber(kWindowHeightKey, kept.height());
    remembered_.setFlag(kWindowMaximizedKey, maximized);
    QWidget::closeEvent(event);
}

// Derives one scale from the window's size and the size the overview was made with, and gives it
// to both charts so that the detail chart keeps covering the overview. An unchanged scale ends the
// work early, which spares the redrawing and the new layout during a resize that does not affect
// the charts.
void StarMapBase::fitChartsToWindow()
{
    if (!canvas)
        return;  // not built yet
    const double scale = session::chartScaleFor(
        size(), QSize(charts::kOverviewCanvas.widthPx, charts::kOverviewCanvas.heightPx));
    if (scale == canvas->chartScale())
        return;
    canvas->setChartScale(scale);
    if (canvasSeiza)
        canvasSeiza->setChartScale(scale);
    // Passes how much lower the window is than designed: 60 for a window 60 px too low, and a
    // negative number for one that is taller.
    textM->giveUpHeight(session::kDesignedWindowSize.height() - height());
    // The blank strip below the chart holds the designed width; at any
    // other scale the chart's own width decides, and one label keeps the height.
    const QList<QLabel*> blanks = frame4->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    // Starts at 1 because the first label must stay visible to hold the row's height. Of the six
    // made in create_widgets, the other five come back once the scale is exactly 1.
    for (qsizetype i = 1; i < blanks.size(); ++i)
        blanks[i]->setVisible(scale == 1.0);
    // Comes last because it compares the tool row with the canvas width that the new scale has
    // just set.
    placeToolRow();
}

// With a canvas 700 px wide and 4 px of frame there are 704 px under the chart. A row that needs
// 650 px goes into the chart's column; one that needs 720 px spans all three columns and may grow
// as wide as the window.
void StarMapBase::placeToolRow()
{
    // Below the chart while it is wide enough for the row; across the
    // window's foot, below the panel too, when the chart is scaled down.
    auto* grid = static_cast<QGridLayout*>(layout());
    const int underChartPx = canvas->width() + chartFramePx_;
    const bool fitsUnderChart = toolRow->minimumSizeHint().width() <= underChartPx;
    // The row gives up its old cell before it takes the new one, since a widget has one place in
    // the grid.
    grid->removeWidget(toolRow);
    if (fitsUnderChart)
        grid->addWidget(toolRow, 1, 2, Qt::AlignLeft | Qt::AlignVCenter);
    else
        grid->addWidget(toolRow, 1, 0, 1, 3, Qt::AlignLeft | Qt::AlignVCenter);
    toolRow->setMaximumWidth(fitsUnderChart ? underChartPx : width());
    // The row shares its grid cells with frame4's blank labels and has to stay on top of them to
    // be seen and clicked.
    toolRow->raise();
}

charts::ChartChoice StarMapBase::chartToExport() const
{
    return session::chartToExport(session_.shown(), session_.inputs().constellationNameTbl);
}

// Reads place, time zone and start state from the settings. Doubtful settings are reported on the
// console and do not stop the start. The controls are brought in line at the end, once the session
// holds the final state.
void StarMapBase::startTonightsSky()
{
    const sky::SkySettings sky =
        sky::skySettingsFrom(sky::SkySettingsText{settings_.place, settings_.latitude, settings_.longitude,
                                                  settings_.timezone, settings_.sky},
                             QTimeZone::systemTimeZone());
    for (const QString& warning : sky.warnings)
        printLine(warning);
    // Kept beside the session's place because the user can choose another one later; chosenPlace
    // needs the settings' own place to find the way back to it.
    settingsPlace_ = sky.place;
    session::TonightSky& tonight = session_.tonightSky();
    tonight.setPlace(sky.place);
    tonight.setLocalDateTime(QDateTime::currentDateTime());
    tonight.setOn(sky.startWithTonightsSky);
    // A press on a body replaces picture and text in the panel and then aims the telescope. The
    // body's number serves as the row of its name entry.
    session_.setBodyPressHandler([this](std::size_t body) {
        reportingFailure("body_click", [&] {
            canvasM->deleteAll();
            writePanelText(session_.tonightSky().bodyPanel(body));
            aimTelescopeAt(data::NameEntry{data::NameKind::Body, static_cast<int>(body)});
        });
    });
    tonightControls->showState(tonight);
}

// Redraws whichever chart is on show. The detail chart is chosen if the session says so and its
// canvas still exists; otherwise the overview is drawn. The controls follow from the session's
// state, so they show what the sky really holds even after a step was refused.
void StarMapBase::redrawTonightsSky()
{
    reportingFailure("tonight", [&] {
        if (session_.shown().kind == session::ShownChart::Kind::Detail && canvasSeiza)
            session_.redraw(*canvasSeiza);
        else
            session_.redraw(*canvas);
        tonightControls->showState(session_.tonightSky());
    });
}

// Sets the session from the remembered flag without drawing anything, because this runs while the
// widgets are being built and the first chart is yet to come.
void StarMapBase::addTidyLabelsToggle()
{
    const QString rememberedKey = QStringLiteral("view/tidyLabels");
    const bool on = remembered_.flag(rememberedKey);
    session_.setTidyLabels(on);
    QAction* toggle =
        viewMenuButton->addToggle(QStringLiteral("ラベル整理"), QKeySequence(Qt::CTRL | Qt::Key_L),
                                  QStringLiteral("tidyLabelsToggle"), on);
    connect(toggle, &QAction::toggled, this, [this, rememberedKey](bool checked) {
        // Stored before the redraw, so the choice is remembered even if drawing fails.
        remembered_.setFlag(rememberedKey, checked);
        reportingFailure("tidyLabels", [&] {
            session_.setTidyLabels(checked);
            if (session_.shown().kind == session::ShownChart::Kind::Detail && canvasSeiza)
                session_.redraw(*canvasSeiza);
            else
                session_.redraw(*canvas);
        });
    });
}

// Connects the controls to the session's sky. The handlers hold a reference into session_, which
// is why the destructor has to silence and delete the widgets before that member goes. They share
// one pattern: change the sky, say on the console if that was refused, then redraw.
void StarMapBase::connectTonightControls()
{
    session::TonightSky& tonight = session_.tonightSky();
    connect(tonightControls, &TonightControls::toggled, this, [this, &tonight](bool on) {
        tonight.setOn(on);
        redrawTonightsSky();
    });
    connect(tonightControls, &TonightControls::dateTimeChosen, this,
            [this, &tonight](const QDate& date, const QTime& time) {
                // A chosen date and time passes two gates. The reading may yield no moment at all,
                // and then its problem is printed; or it yields one that the sky refuses as
                // outside the ephemerides. In both cases the sky keeps its earlier time, and the
                // redraw below puts that time back into the controls.
                const sky::WallClockReading reading = sky::wallClockIn(date, time, tonight.zone());
                if (!reading.dateTime)
                    printLine(reading.problem);
                else if (!tonight.setLocalDateTime(*reading.dateTime))
                    printLine(sky::outsideEphemeridesText());
                else if (!reading.note.isEmpty())
                    printLine(reading.note);
                // Called for an empty note too, so that a note about an earlier choice does not
                // stay behind.
                tonightControls->showTimeNote(reading.note);
                redrawTonightsSky();
            });
    connect(tonightControls, &TonightControls::dateTimeRefused, this,
            [this](const QString& problem) { printLine(problem); });
    connect(tonightControls, &TonightControls::stepAsked, this, [this, &tonight](session::SkyStep step) {
        if (!tonight.step(step))
            printLine(sky::outsideEphemeridesText());
        redrawTonightsSky();
    });
    connect(tonightControls, &TonightControls::nowAsked, this, [this, &tonight] {
        tonight.setLocalDateTime(QDateTime::currentDateTime());
        redrawTonightsSky();
    });
    connect(tonightControls, &TonightControls::placeChosen, this, [this, &tonight](const QString& name) {
        tonight.setPlace(session::chosenPlace(name, settingsPlace_));
        redrawTonightsSky();
    });
    // The detail chart keeps its arrow keys for moving; the overview's turn the sky.
    new OverviewTimeKeys(
        canvas, [&tonight] { return tonight.isOn(); },
        [this, &tonight](session::SkyStep step) {
            if (!tonight.step(step))
                printLine(sky::outsideEphemeridesText());
            redrawTonightsSky();
        });
}

StarMapBase::~StarMapBase()
{
    // The widgets would outlive the members: a field that loses its focus as
    // it goes must not reach the session or a canvas already gone.
    for (QObject* descendant : findChildren<QObject*>())
        descendant->blockSignals(true);
    // Deleting the direct children takes the deeper widgets along with them. The list is a copy,
    // so it stays valid while the window's own list of children shrinks.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

// Lays out a grid of three columns: the panel, buttons and legend on the left, a narrow spacer,
// and the chart on the right with a strip below it. The tool row comes near the end because it is
// measured against the chart's frame and the strip.
void StarMapBase::create_widgets()
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // Keeps the layout from forcing its own minimum on the window. The limit set in the
    // constructor counts instead, and the charts are scaled to whatever size results.
    grid->setSizeConstraint(QLayout::SetNoConstraint);

    frame1 = makeFrame(this, Relief::Ridge, 2);
    frame1->setObjectName(QStringLiteral("frame1"));
    grid->addWidget(frame1, 0, 0, Qt::AlignCenter);
    auto* frame1Grid = gridOf(frame1);

    QFrame* frame11 = makeFrame(frame1, Relief::Ridge, 2);
    frame1Grid->addWidget(frame11, 0, 0, Qt::AlignCenter);
    canvasM = new SceneCanvas(charts::kPictureCanvas.widthPx, charts::kPictureCanvas.heightPx, frame11);
    canvasM->setObjectName(QStringLiteral("canvasM"));
    textM = new PanelTextView(frame11);
    textM->setObjectName(QStringLiteral("textM"));
    connect(textM, &PanelTextView::askAgainChosen, this,
            [this] { reportingFailure("askAgain", [&] { description_->askAgain(); }); });
    gridOf(frame11)->addWidget(canvasM, 0, 0, Qt::AlignCenter);
    gridOf(frame11)->addWidget(textM, 1, 0, Qt::AlignCenter);

    QFrame* frame12 = makeFrame(frame1, Relief::Ridge, 2);
    frame1Grid->addWidget(frame12, 1, 0, Qt::AlignCenter);
    buttonPn = new QPushButton(QStringLiteral("北天再表示"), frame12);
    buttonPn->setObjectName(QStringLiteral("buttonPn"));
    buttonx = new QPushButton(QStringLiteral("終了"), frame12);
    buttonx->setObjectName(QStringLiteral("buttonx"));
    gridOf(frame12)->addWidget(buttonPn, 1, 0, Qt::AlignCenter);
    gridOf(frame12)->addWidget(buttonx, 5, 0, Qt::AlignCenter);
    connect(buttonPn, &QPushButton::clicked, this, [this] { display_pole(); });
    connect(buttonx, &QPushButton::clicked, this, [this] { quit_button(); });

    // The overview's legend sits in the cell where showDetailFrames later lays the detail chart's
    // legend on top. It is covered, not removed.
    QFrame* frame13 = makeFrame(frame1, Relief::Ridge, 2);
    frame1Grid->addWidget(frame13, 2, 0, Qt::AlignCenter);
    canvasmag = new SceneCanvas(charts::kOverviewLegendCanvas.widthPx, charts::kOverviewLegendCanvas.heightPx,
                                frame13);
    canvasmag->setObjectName(QStringLiteral("canvasmag"));
    gridOf(frame13)->addWidget(canvasmag, 0, 0, Qt::AlignCenter);

    // Blank labels that hold the columns and rows at the sizes the layout was made for.
    QFrame* frame3 = makeFrame(this, Relief::Flat, 2);
    grid->addWidget(frame3, 0, 1, Qt::AlignCenter);
    gridOf(frame3)->addWidget(makeBlankLabel(frame3, 3, 24), 0, 0, Qt::AlignCenter);
    gridOf(frame3)->addWidget(makeBlankLabel(frame3, 3, 25), 1, 0, Qt::AlignCenter);

    frame2 = makeFrame(this, Relief::Ridge, 2);
    frame2->setObjectName(QStringLiteral("frame2"));
    grid->addWidget(frame2, 0, 2, Qt::AlignCenter);
    canvas = new SceneCanvas(charts::kOverviewCanvas.widthPx, charts::kOverviewCanvas.heightPx, frame2);
    canvas->setObjectName(QStringLiteral("canvas"));
    gridOf(frame2)->addWidget(canvas, 0, 0);

    frame4 = makeFrame(this, Relief::Flat, 0);
    frame4->setObjectName(QStringLiteral("frame4"));
    grid->addWidget(frame4, 1, 2, Qt::AlignCenter);
    for (int column = 0; column < 6; ++column)
        gridOf(frame4)->addWidget(makeBlankLabel(frame4, 24, 1), 0, column, Qt::AlignCenter);

    createToolRow(grid);
    // Drawn once and for all: when the detail legend is deleted, this one shows again as it was.
    charts::drawOverviewLegend(*canvasmag);
}

// Must run after frame2, canvas and frame4 exist, since it takes their sizes and connects controls
// to the overview. Within it, the view menu button has to exist before the toggles and the
// telescope controls that are put into it.
void StarMapBase::createToolRow(QGridLayout* grid)
{
    // Over the blank strip below the chart, no taller than it, so that no
    // row of the window grows and nothing moves.
    chartFramePx_ = frame2->sizeHint().width() - canvas->width();
    toolRow = new ToolRow(this, frame2->sizeHint().width(), frame4->sizeHint().height());
    toolRow->setObjectName(QStringLiteral("toolRow"));
    grid->addWidget(toolRow, 1, 2, Qt::AlignLeft | Qt::AlignVCenter);
    toolRow->raise();
    searchBox = new SearchBox(toolRow, [this](const QString& typed) { return session_.completions(typed); });
    searchBox->setObjectName(QStringLiteral("searchBox"));
    toolRow->appendWidget(searchBox);
    connect(searchBox, &SearchBox::chosen, this,
            [this](const QString& query) { reportingFailure("goToName", [&] { goToName(query); }); });
    connect(searchBox, &SearchBox::left, this, [this] {
        // Esc in the search field hands the keys to the chart on top: the detail chart if one is
        // open, otherwise the overview.
        QWidget* chart = canvasSeiza ? static_cast<QWidget*>(canvasSeiza.data()) : canvas;
        chart->setFocus(Qt::OtherFocusReason);
    });
    for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_F), QKeySequence(Qt::Key_Slash)}) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, searchBox, &SearchBox::focusField);
    }
    tonightControls = new TonightControls(toolRow);
    tonightControls->setObjectName(QStringLiteral("tonightControls"));
    toolRow->appendWidget(tonightControls);
    connectTonightControls();
    tonightListButton = new QPushButton(QStringLiteral("今夜の見どころ"), toolRow);
    tonightListButton->setObjectName(QStringLiteral("tonightListButton"));
    toolRow->appendWidget(tonightListButton);
    connect(tonightListButton, &QPushButton::clicked, this,
            [this] { reportingFailure("tonightList", [&] { openTonightList(); }); });
    auto* tonightListKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_J), this);
    // The key clicks the button and does not open the list itself, so both take the same path with
    // the same failure report, and the key does nothing while the button is disabled.
    connect(tonightListKey, &QShortcut::activated, tonightListButton, &QPushButton::click);
    viewMenuButton = new ViewMenuButton(toolRow, this);
    viewMenuButton->setObjectName(QStringLiteral("viewMenuButton"));
    toolRow->appendWidget(viewMenuButton);
    addTidyLabelsToggle();
    addTrueShapeToggle();
    new NightVisionMenu(*this, *viewMenuButton, remembered_);
    createTelescopeControls();
}

// Warnings about the settings are printed even when no address results, so a mistyped address is
// explained and not silently ignored.
void StarMapBase::createTelescopeControls()
{
    // Without an INDI server in conf.txt nothing of the telescope is shown.
    const telescope::IndiSettings indi = telescope::indiSettingsFrom(settings_.indi, settings_.indiDevice);
    for (const QString& warning : indi.warnings)
        printLine(warning);
    if (!indi.address)
        return;
    // The place is handed over as a function because the user can change it while the telescope
    // controls exist; a value taken here would keep the first one.
    telescopeControls = new TelescopeControls(*indi.address, this, viewMenuButton, toolRow,
                                              [this] { return session_.tonightSky().place(); });
    telescopeControls->setObjectName(QStringLiteral("telescopeControls"));
    textM->addContextAction(telescopeControls->goToAction());
    startTelescopeReticles();
}

// Unlike the label toggle, this one redraws nothing while the overview is on show. The session
// keeps the setting, and a detail chart opened later is drawn with it.
void StarMapBase::addTrueShapeToggle()
{
    static const QString kKey = QStringLiteral("view/trueShape");
    session_.setTrueShape(remembered_.flag(kKey));
    QAction* toggle =
        viewMenuButton->addToggle(QStringLiteral("正しい形"), QKeySequence(Qt::CTRL | Qt::Key_T),
                                  QStringLiteral("trueShapeToggle"), session_.trueShape());
    connect(toggle, &QAction::toggled, this, [this](bool on) {
        remembered_.setFlag(kKey, on);
        session_.setTrueShape(on);
        reportingFailure("trueShape", [&] {
            if (session_.shown().kind == session::ShownChart::Kind::Detail && canvasSeiza)
                session_.redraw(*canvasSeiza);
        });
    });
}

// Takes the catalogue that was read ahead, if there is one, and otherwise loads it here. The
// read-ahead is moved into a local variable, so it is released when this function ends. A failed
// load throws out of the constructor, since no chart can be drawn without the catalogue; a warning
// is printed and the start goes on.
void StarMapBase::set_guide_data()
{
    std::unique_ptr<data::CatalogueReadAhead> readAhead = std::move(catalogueReadAhead_);
    const session::CatalogueLoad load =
        readAhead ? session_.adoptCatalogue(readAhead->path().c_str(), readAhead->take())
                  : session_.loadCatalogue(data::kCatalogueFileName);
    if (!load.loaded)
        throw StartupError(load.error.toStdString());
    if (!load.warning.isEmpty())
        printLine(load.warning);
}

// Deleting null does nothing, so this may be called with no detail chart open. The canvases go
// with their frames and the guarded pointers turn null, which the checks of canvasSeiza elsewhere
// depend on. The deletion is immediate: do not call this from an event that the detail canvas
// itself is still handling.
void StarMapBase::destroyDetailFrames()
{
    delete _frame.data();
    delete _frame2.data();
}

// Removing the detail frames uncovers the overview, which stayed in its cell below them. It is
// then drawn anew with its two kinds of press handler.
void StarMapBase::display_pole()
{
    destroyDetailFrames();
    session_.drawOverview(*canvas,
                          charts::OverviewHandlers{reportingFailures("c_click", &StarMapBase::c_click),
                                                   reportingFailures("m_click", &StarMapBase::m_click)});
}

void StarMapBase::writePanelText(const QString& text)
{
    textM->showPlainText(text);
}

// A press that meets no constellation does nothing. Shift asks for a fresh description; without
// it, one kept from before will do.
void StarMapBase::c_click(const charts::CanvasPress& press)
{
    if (const std::optional<int> row = session_.constellationAt(press))
        openConstellation(*row,
                          press.withShift ? session::Freshness::AskAgain : session::Freshness::KeptIfAny);
}

// tonightPanelLines_ has to be set before describe is called, because showDescription reads it
// whenever a piece of the answer arrives. Lines left from the previous constellation would
// otherwise appear under this one.
void StarMapBase::openConstellation(int row, session::Freshness freshness)
{
    // The chart first: the answer comes later, piece by piece, while the window goes on.
    const data::ConstellationRow& constellation = session_.constellation(row);
    // Tonight's lines follow the names and the answer, as a quiet note.
    tonightPanelLines_ =
        session_.tonightSky().constellationTonightText(constellation.labelRaDeg, constellation.labelDecDeg);
    canvasM->deleteAll();
    aimTelescopeAt(data::NameEntry{data::NameKind::Constellation, row});
    seiza_def(constellation.labelRaDeg, constellation.labelDecDeg, row);
    description_->describe(constellation, session_.namesPanel(row), freshness);
}

// Receives the panel's state from the description session. A replacement starts the text over,
// growth extends it while the answer comes in, and the end completes it. Tonight's lines are
// joined to the note again on each call, as the panel handed in does not carry them.
void StarMapBase::showDescription(const session::DescriptionPanel& panel, session::PanelChange change)
{
    const PanelText text{panel.plain, panel.markdownAnswer,
                         session::noteWithTonightLines(panel.note, tonightPanelLines_)};
    switch (change) {
    case session::PanelChange::Replace: textM->showText(text); break;
    case session::PanelChange::Grow: textM->growText(text); break;
    case session::PanelChange::End: textM->finishText(text); break;
    }
    textM->offerAskingAgain(description_->showsDescription());
}

// The frames come first: showDetailFrames creates the canvas that the next call draws on.
void StarMapBase::seiza_def(double raPos, int decPos, int figureRow)
{
    showDetailFrames();
    session_.drawDetail(*canvasSeiza, raPos, decPos, reportingFailures("n_click", &StarMapBase::n_click),
                        figureRow);
}

// Looks the text up and shows what it finds. The message is set in either case, so an empty one
// clears what an earlier search left. Without a target the chart, the panel and the telescope stay
// as they were.
void StarMapBase::goToName(const QString& query)
{
    const session::SearchOutcome outcome = session_.find(query);
    searchBox->showMessage(outcome.message);
    if (!outcome.target)
        return;
    const session::SearchTarget& found = *outcome.target;
    aimTelescopeAt(found.entry);
    const session::FoundNameRoute route =
        session::routeOfFound(found.entry.kind, session_.tonightSky().isOn());
    if (route.opensConstellation) {
        openConstellation(found.entry.row);
    } else {
        // Some finds need tonight's sky. It is switched on before the detail frames are made, so
        // that the new chart is drawn with it and the controls already show it as on.
        if (route.turnsTonightOn) {
            session_.tonightSky().setOn(true);
            redrawTonightsSky();
        }
        showDetailFrames();
        session_.drawDetailAroundFound(*canvasSeiza, found,
                                       reportingFailures("n_click", &StarMapBase::n_click));
        showFoundPanel(found);
    }
    // The chart takes the keys, ready to be moved.
    if (canvasSeiza)
        canvasSeiza->setFocus(Qt::OtherFocusReason);
}

// The dialog is made on first use and kept, so its signals are connected once. Later calls give it
// the current night and bring it to the front.
void StarMapBase::openTonightList()
{
    if (!tonightDialog) {
        tonightDialog = new TonightDialog(this);
        tonightDialog->setObjectName(QStringLiteral("tonightDialog"));
        connect(tonightDialog, &TonightDialog::rowChosen, this,
                [this](const QString& searchText, double bestUtcJd) {
                    reportingFailure("tonightRow", [&] { goToTonightRow(searchText, bestUtcJd); });
                });
        // Dereferences the dialog's list, which may not be there yet. Whoever calls it must check
        // list() first, as both handlers below do.
        const auto sheet = [this] {
            return observingSheetOf(*tonightDialog->list(), tonightDialog->filter(),
                                    tonightDialog->shownRows());
        };
        connect(tonightDialog, &TonightDialog::printAsked, this, [this, sheet] {
            if (tonightDialog->list())
                printObservingSheet(*tonightDialog, sheet(), session_.inputs());
        });
        connect(tonightDialog, &TonightDialog::pdfAsked, this, [this, sheet] {
            if (const session::TonightList* list = tonightDialog->list())
                saveObservingSheet(*tonightDialog, sheet(), session_.inputs(),
                                   QStringLiteral("今夜の見どころ_%1.pdf")
                                       .arg(list->evening.toString(QStringLiteral("yyyy-MM-dd"))));
        });
    }
    const session::TonightSky& tonight = session_.tonightSky();
    // The date is taken from the sky's time at the chosen place, not from the computer's clock. A
    // sky set to 01:30 on the 11th gives the evening of the 10th; from 12:00 on the 11th it gives
    // the 11th.
    const QDateTime local = tonight.localDateTime();
    // Before noon the night in question is the one that began the evening before.
    const QDate evening = local.time() < QTime(12, 0) ? local.date().addDays(-1) : local.date();
    tonightDialog->showNight(
        session::TonightListRequest{evening, tonight.place(), tonight.zone(), *session_.starMagnitudes()});
    tonightDialog->show();
    // Showing a dialog that is already open changes nothing, so it is also raised and activated in
    // case it lies behind the window.
    tonightDialog->raise();
    tonightDialog->activateWindow();
}

// Sets the sky to the row's best moment before searching, because goToName takes its route and
// tonight's lines from the sky as it then stands. The Julian date is in UTC and is turned into the
// place's zone: one ending in .0 is noon UTC, which is 21:00 in a zone nine hours ahead.
void StarMapBase::goToTonightRow(const QString& searchText, double bestUtcJd)
{
    session::TonightSky& tonight = session_.tonightSky();
    tonight.setOn(true);
    tonight.setLocalDateTime(sky::utcDateTimeOfJd(bestUtcJd).toTimeZone(tonight.zone()));
    redrawTonightsSky();
    goToName(searchText);
}

void StarMapBase::showFoundPanel(const session::SearchTarget& found)
{
    // Finds that have an object panel use it, and the rest get plain text below. Whether the panel
    // could be shown is not asked, since goToName has already aimed the telescope.
    if (const std::optional<session::ObjectPanelLoad> panel =
            session_.foundObjectPanel(found, data::currentPictureFolder())) {
        showObjectPanel(*panel);
        return;
    }
    // Nothing of an earlier find stays: no picture, no description.
    description_->leavePanel();
    textM->offerAskingAgain(false);
    tonightPanelLines_.clear();
    canvasM->deleteAll();
    writePanelText(session_.foundPanelText(found));
}

// Builds a fresh detail chart and its legend in the cells of the overview and its legend, covering
// both. Callers draw on canvasSeiza right after this.
void StarMapBase::showDetailFrames()
{
    // An earlier detail chart goes first, so the redisplay always finds a clean overview.
    destroyDetailFrames();

    _frame = makeFrame(this, Relief::Flat, 2);
    _frame->setObjectName(QStringLiteral("_frame"));
    static_cast<QGridLayout*>(layout())->addWidget(_frame, 0, 2, Qt::AlignLeft | Qt::AlignVCenter);
    canvasSeiza = new SceneCanvas(charts::kDetailCanvas.widthPx, charts::kDetailCanvas.heightPx, _frame);
    canvasSeiza->setObjectName(QStringLiteral("canvasSeiza"));
    // Takes over the overview's scale here because fitChartsToWindow acts when the scale changes,
    // and a new canvas would otherwise stay at full size until then.
    canvasSeiza->setChartScale(canvas->chartScale());
    gridOf(_frame)->addWidget(canvasSeiza, 0, 0);
    // A child added to a window that is already visible stays hidden until it is shown explicitly.
    _frame->show();
    _frame->raise();

    _frame2 = makeFrame(frame1, Relief::Ridge, 2);
    _frame2->setObjectName(QStringLiteral("_frame2"));
    gridOf(frame1)->addWidget(_frame2, 2, 0, Qt::AlignCenter);
    canvas13mag =
        new SceneCanvas(charts::kDetailLegendCanvas.widthPx, charts::kDetailLegendCanvas.heightPx, _frame2);
    canvas13mag->setObjectName(QStringLiteral("canvas13mag"));
    gridOf(_frame2)->addWidget(canvas13mag, 0, 0);
    _frame2->show();
    _frame2->raise();
    charts::drawDetailLegend(*canvas13mag);

    // Each move redraws the chart; the session keeps the window and the press handler.
    new DetailChartMoves(
        canvasSeiza,
        DetailMoveHandlers{
            [this](double dxPx, double dyPx) {
                reportingFailure("drag", [&] { session_.dragDetail(*canvasSeiza, dxPx, dyPx); });
            },
            [this](double factor, double xPx, double yPx) {
                reportingFailure("zoom", [&] { session_.zoomDetail(*canvasSeiza, factor, xPx, yPx); });
            },
            [this] { reportingFailure("home", [&] { session_.returnDetailHome(*canvasSeiza); }); }});
}

// The telescope is aimed only after the object's panel could be shown, so a failed load leaves
// both the panel and the aim alone.
void StarMapBase::m_click(const charts::CanvasPress& press)
{
    if (const std::optional<int> row = session_.featuredObjectAt(press);
        row && showObjectPanel(session_.featuredObjectPanel(*row, data::currentPictureFolder())))
        aimTelescopeAt(data::NameEntry{data::NameKind::FeaturedDeepSky, *row});
}

// Works like m_click for objects on the detail chart. The kind goes along with the row, as the
// number alone does not say which list it counts in.
void StarMapBase::n_click(const charts::CanvasPress& press)
{
    if (const std::optional<int> row = session_.deepSkyObjectAt(press);
        row && showObjectPanel(session_.deepSkyObjectPanel(*row, data::currentPictureFolder())))
        aimTelescopeAt(data::NameEntry{data::NameKind::DeepSky, *row});
}

// Returns whether the panel now shows the object; the click handlers aim the telescope on that
// answer. The picture's file name is kept even when there is no panel to show.
bool StarMapBase::showObjectPanel(const session::ObjectPanelLoad& load)
{
    if (!load.pictureFile.isEmpty())
        imageM = load.pictureFile;
    if (!load.panel) {
        // The panel keeps what it showed; the operator learns which file failed.
        if (!load.error.isEmpty())
            printLine(load.error);
        return false;
    }
    // An answer still arriving goes on into the answers file, out of sight.
    description_->leavePanel();
    // By now the description has left the panel, so a late piece of its answer cannot overwrite
    // the text written below, and there is no description here to ask for again.
    textM->offerAskingAgain(false);
    imgphoto = load.panel->picture;
    // Adding an image does not remove what is already on the canvas, so the earlier picture is
    // cleared first.
    canvasM->deleteAll();
    canvasM->addImage(0, 0, imgphoto);
    writePanelText(load.panel->text);
    return true;
}

// Closes the window and does not end the program directly, so that closeEvent runs and the
// window's place is remembered.
void StarMapBase::quit_button()
{
    close();
}

}  // namespace lumivex::app
