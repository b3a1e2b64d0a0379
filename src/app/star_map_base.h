#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <stdexcept>

#include "app/chart_export_actions.h"
#include "charts/canvas_geometry.h"
#include "charts/chart_canvas.h"
#include "charts/chart_choice.h"
#include "data/catalogue_read_ahead.h"
#include "data/name_index.h"
#include "data/remembered_state.h"
#include "data/settings_file.h"
#include "session/chart_session.h"
#include "session/description_session.h"
#include "session/window_files.h"

class QFrame;
class QGridLayout;
class QMenu;
class QPushButton;

namespace lumivex::info {
class StreamPlanner;
}

namespace lumivex::app {

class PanelTextView;
class SceneCanvas;
class SearchBox;
class TonightDialog;
class TelescopeControls;
class TelescopeReticle;
class ToolRow;
class TonightControls;
class ViewMenuButton;

// Thrown while the window is built when it cannot go on (the catalogue is
// missing); start-up reports it and ends.
struct StartupError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The main window: the information panel, the buttons and legend on the
// left, the overview chart on the right, and the detail chart laid over it
// after a constellation is chosen. What it shows and why lives in the chart
// session; the window holds the widgets and forwards to the session.
class StarMapBase : public QWidget {
    Q_OBJECT
public:
    static constexpr int imgMW = charts::kPictureCanvas.widthPx;
    static constexpr int imgMH = charts::kPictureCanvas.heightPx;

    // The settings and the description client (none when no service is set)
    // come from start-up; the window only reads them. What it keeps between
    // runs goes to `files`. The stars come from `catalogueReadAhead` when
    // start-up began reading them, else from the file.
    StarMapBase(data::SettingsValues settings, std::shared_ptr<info::StreamPlanner> client,
                const session::WindowFiles& files,
                std::unique_ptr<data::CatalogueReadAhead> catalogueReadAhead = nullptr);
    ~StarMapBase() override;

    // What the buttons and markers do, public for the benchmarks that time them.
    // The catalogue read again (start-up reads it first).
    void set_guide_data();
    // The northern overview again, as 「北天再表示」 shows it.
    void display_pole();
    // The detail chart around a point, as a constellation's marker opens it;
    // in true shape, fitted to the stick figure of figureRow (0: none).
    void seiza_def(double raPos, int decPos, int figureRow = 0);
    // Removes the detail chart and its legend frame, if shown.
    void destroyDetailFrames();
    // Presses on a featured object's marker in the overview and on a deep-sky marker in the detail chart.
    void m_click(const charts::CanvasPress& press);
    void n_click(const charts::CanvasPress& press);

    // Goes where the typed name leads: a constellation as a press on its
    // marker would, an object or star to a chart centred on it. Says so in
    // the search box when nothing is found, and changes nothing else.
    void goToName(const QString& query);

    // 「今夜の見どころ」 (Ctrl+J): the night of tonight's sky's date and place, computed
    // away from the window; a chosen row turns the sky on at its best moment
    // and goes where the search would.
    void openTonightList();
    void goToTonightRow(const QString& searchText, double bestUtcJd);

    const session::ChartSession& session() const { return session_; }
    const session::DescriptionSession& description() const { return *description_; }
    const charts::HitBoxTable& constellationNameNo() const { return session_.constellationNameNo(); }
    const charts::HitBoxTable& MessierNo() const { return session_.MessierNo(); }
    const charts::HitBoxTable& ngcNo() const { return session_.ngcNo(); }

    // The file name of the last picture an object's panel named, and the picture shown.
    const QString& pictureFile() const { return imageM; }
    const QImage& shownPicture() const { return imgphoto; }

    // The chart Ctrl+P and Ctrl+S put on paper: the one shown.
    charts::ChartChoice chartToExport() const;
    // What Ctrl+P and Ctrl+S put on paper: that chart, with tonight's sky while it is on.
    ExportedChart chartForPaper() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The size and place of the last run, or the designed size, fitted to a screen too small for it.
    void placeWindow();
    // Shows both charts at the scale the window's size gives them.
    void fitChartsToWindow();
    void placeToolRow();

    // Each widget's object name is its member's name, so tests find it with findChild.
    void create_widgets();
    void c_click(const charts::CanvasPress& press);
    void quit_button();

    charts::PressHandler reportingFailures(const char* handlerName,
                                           void (StarMapBase::*handler)(const charts::CanvasPress&));
    void createToolRow(QGridLayout* grid);
    void createTelescopeControls();
    // The reticle where the telescope points, on the chart shown (star_map_telescope.cpp).
    void startTelescopeReticles();
    void updateTelescopeReticles();
    void showTelescopePointing();
    // What the panel shows becomes the telescope's target, when there is a telescope.
    void aimTelescopeAt(data::NameEntry entry);
    // 「望遠鏡を向ける」 for the sky under a right press on either chart.
    void addTelescopeEntriesAt(QMenu& menu, const QPoint& windowPos);
    // 「正しい形」 (Ctrl+T) in the 「表示」 menu: detail charts in their true shape, remembered.
    void addTrueShapeToggle();
    void openConstellation(int row, session::Freshness freshness = session::Freshness::KeptIfAny);
    void showDescription(const session::DescriptionPanel& panel, session::PanelChange change);
    // Tonight's sky from conf.txt's values; bad ones are named on the console.
    void startTonightsSky();
    void connectTonightControls();
    // Draws the chart shown again with the sky as it is now, and shows it in the controls.
    void redrawTonightsSky();
    // 「ラベル整理」 in the 「表示」 menu, as remembered.
    void addTidyLabelsToggle();
    // The detail chart's canvas and legend, empty, replacing any earlier ones.
    void showDetailFrames();
    void writePanelText(const QString& text);
    // False when the panel keeps what it showed (the picture could not be read).
    bool showObjectPanel(const session::ObjectPanelLoad& load);
    // Replaces the whole panel with what a search found.
    void showFoundPanel(const session::SearchTarget& found);

    // The detail chart's frame and its legend's frame while one is shown.
    QPointer<QFrame> _frame;
    QPointer<QFrame> _frame2;
    // The detail chart's canvas and its legend's, inside _frame and _frame2.
    QPointer<SceneCanvas> canvasSeiza;
    QPointer<SceneCanvas> canvas13mag;

    QFrame* frame1 = nullptr;
    SceneCanvas* canvasmag = nullptr;
    SceneCanvas* canvasM = nullptr;
    PanelTextView* textM = nullptr;
    QFrame* frame2 = nullptr;
    SceneCanvas* canvas = nullptr;
    QFrame* frame4 = nullptr;
    QPushButton* buttonPn = nullptr;
    QPushButton* buttonx = nullptr;
    // The row of controls below the chart, its search box and its 「今夜の空」 controls.
    ToolRow* toolRow = nullptr;
    SearchBox* searchBox = nullptr;
    TonightControls* tonightControls = nullptr;
    // 「表示」 at the row's right end: the view toggles.
    ViewMenuButton* viewMenuButton = nullptr;
    // 「今夜の見どころ」 and its dialog, made on first use.
    QPushButton* tonightListButton = nullptr;
    QPointer<TonightDialog> tonightDialog;
    // The telescope's menu entries and state line; null without conf.txt's indi.
    TelescopeControls* telescopeControls = nullptr;
    QPointer<TelescopeReticle> overviewReticle_;
    QPointer<TelescopeReticle> detailReticle_;

    // What the chart's frame adds to the chart's width: the tool row below is no wider than both.
    int chartFramePx_ = 0;

    QString imageM;
    QImage imgphoto;

    data::SettingsValues settings_;
    // Size, place and view toggles from the last run.
    data::RememberedState remembered_;
    std::shared_ptr<info::StreamPlanner> client_;
    // Start-up's read of the stars until set_guide_data takes it.
    std::unique_ptr<data::CatalogueReadAhead> catalogueReadAhead_;
    session::ChartSession session_;
    std::unique_ptr<session::DescriptionSession> description_;
    // Tonight's altitude and rise and set of the constellation the panel shows, or nothing.
    QString tonightPanelLines_;
    sky::ObserverPlace settingsPlace_;
};

}  // namespace lumivex::app
