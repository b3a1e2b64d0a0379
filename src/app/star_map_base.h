#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <stdexcept>

#include "charts/canvas_geometry.h"
#include "charts/chart_canvas.h"
#include "charts/chart_choice.h"
#include "data/settings_file.h"
#include "session/chart_session.h"
#include "session/description_session.h"

class QFrame;
class QGridLayout;
class QLabel;
class QPushButton;

namespace lumivex::info {
class StreamPlanner;
}

namespace lumivex::app {

class PanelTextView;
class SceneCanvas;
class SearchBox;
class ToolRow;
class TonightControls;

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
    static constexpr int canvasW = charts::kOverviewCanvas.widthPx;
    static constexpr int canvasH = charts::kOverviewCanvas.heightPx;
    static constexpr int canvasMW = charts::kPictureCanvas.widthPx;
    static constexpr int canvasMH = charts::kPictureCanvas.heightPx;
    static constexpr int imgMW = charts::kPictureCanvas.widthPx;
    static constexpr int imgMH = charts::kPictureCanvas.heightPx;

    // The settings and the description client (none when no service is set)
    // come from start-up; the window only reads them. Answers are kept in
    // the file at `answersPath` (empty: nowhere).
    StarMapBase(data::SettingsValues settings, std::shared_ptr<info::StreamPlanner> client,
                QString answersPath = defaultAnswersPath());
    ~StarMapBase() override;

    void create_widgets();
    void set_guide_data();
    void display_pole(SceneCanvas* canvas, int dpos);
    void c_click(const charts::CanvasPress& press);
    void m_click(const charts::CanvasPress& press);
    void n_click(const charts::CanvasPress& press);
    void seiza_def(double raPos, int decPos);
    void quit_button();

    // Goes where the typed name leads: a constellation as a press on its
    // marker would, an object or star to a chart centred on it. Says so in
    // the search box when nothing is found, and changes nothing else.
    void goToName(const QString& query);

    // answers.sqlite in the user's data folder.
    static QString defaultAnswersPath();

    const session::ChartSession& session() const { return session_; }
    const session::DescriptionSession& description() const { return *description_; }
    const charts::HitBoxTable& constellationNameNo() const { return session_.constellationNameNo(); }
    const charts::HitBoxTable& MessierNo() const { return session_.MessierNo(); }
    const charts::HitBoxTable& ngcNo() const { return session_.ngcNo(); }

    // The detail chart's frame and its legend's frame while one is shown.
    QPointer<QFrame> _frame;
    QPointer<QFrame> _frame2;

    // Widgets that the handlers use.
    QFrame* frame1 = nullptr;
    SceneCanvas* canvasmag = nullptr;
    SceneCanvas* canvasM = nullptr;
    PanelTextView* textM = nullptr;
    QFrame* frame3 = nullptr;
    QLabel* labelIdo1 = nullptr;
    QLabel* labelIdo2 = nullptr;
    QFrame* frame2 = nullptr;
    SceneCanvas* canvas = nullptr;
    QFrame* frame4 = nullptr;
    QLabel* labelKeido1 = nullptr;
    QLabel* labelKeido2 = nullptr;
    QLabel* labelKeido3 = nullptr;
    QLabel* labelKeido4 = nullptr;
    QLabel* labelKeido5 = nullptr;
    QLabel* labelKeido6 = nullptr;
    QPushButton* buttonPn = nullptr;
    QPushButton* buttonx = nullptr;
    // The 「今夜の空」 controls in the tool row below the chart.
    TonightControls* tonightControls = nullptr;
    // The row of controls below the chart, and its search box.
    ToolRow* toolRow = nullptr;
    SearchBox* searchBox = nullptr;
    // The detail chart's canvas and its legend's, inside _frame and _frame2.
    QPointer<SceneCanvas> canvasSeiza;
    QPointer<SceneCanvas> canvas13mag;

    // The file name of the picture shown in the panel, and the picture.
    QString imageM;
    QImage imgphoto;

    // Removes the detail chart and its legend frame, if shown.
    void destroyDetailFrames();

    // The chart Ctrl+P and Ctrl+S put on paper: the one shown.
    charts::ChartChoice chartToExport() const;

private:
    charts::PressHandler reportingFailures(const char* handlerName,
                                           void (StarMapBase::*handler)(const charts::CanvasPress&));
    void createToolRow(QGridLayout* grid);
    void openConstellation(int row, session::Freshness freshness = session::Freshness::KeptIfAny);
    void showDescription(const session::DescriptionPanel& panel, session::PanelChange change);
    // Tonight's sky from conf.txt's values; bad ones are named on the console.
    void startTonightsSky();
    void connectTonightControls();
    // Draws the chart shown again with the sky as it is now, and shows it in the controls.
    void redrawTonightsSky();
    // The detail chart's canvas and legend, empty, replacing any earlier ones.
    void showDetailFrames();
    void writePanelText(const QString& text);
    void showObjectPanel(const session::ObjectPanelLoad& load);
    // Replaces the whole panel with what a search found.
    void showFoundPanel(const session::SearchTarget& found);

    data::SettingsValues settings_;
    std::shared_ptr<info::StreamPlanner> client_;
    session::ChartSession session_;
    std::unique_ptr<session::DescriptionSession> description_;
    // Tonight's altitude and rise and set of the constellation the panel shows, or nothing.
    QString tonightPanelLines_;
    sky::ObserverPlace settingsPlace_;
};

}  // namespace lumivex::app
