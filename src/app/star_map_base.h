#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "charts/chart_inputs.h"
#include "charts/detail_window.h"
#include "charts/hit_boxes.h"
#include "charts/overview_chart.h"
#include "data/settings_file.h"
#include "data/size_classes.h"
#include "data/star_catalogue.h"

class QFrame;
class QLabel;
class QPushButton;

namespace lumivex::info {
class DescriptionClient;
}

namespace lumivex::app {

class PanelTextView;
class SceneCanvas;

// Thrown while the window is built when it cannot go on (the catalogue is
// missing); start-up reports it and ends.
struct StartupError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The main window: the information panel, the buttons and legend on the
// left, the overview chart on the right, and the detail chart laid over it
// after a constellation is chosen.
class StarMapBase : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* winsize = "1280x768";
    static constexpr int canvasW = 1020;
    static constexpr int canvasH = 720;
    static constexpr double canvasHm = canvasH / 2.0;
    static constexpr int canvasMW = 170;
    static constexpr int canvasMH = 170;
    static constexpr int imgMW = 170;
    static constexpr int imgMH = 170;

    // The settings and the description client (none when no service is set)
    // come from start-up; the window only reads them.
    StarMapBase(data::SettingsValues settings, std::shared_ptr<info::DescriptionClient> client);
    ~StarMapBase() override;

    void create_widgets();
    void set_guide_data();
    void display_pole(SceneCanvas* canvas, int dpos);
    void c_click(const charts::CanvasPress& press);
    void m_click(const charts::CanvasPress& press);
    void n_click(const charts::CanvasPress& press);
    void seiza_def(double raPos, int decPos);
    void quit_button();

    // Hit-box tables: slots by table row, slot 0 never filled.
    charts::HitBoxTable constellationNameNo = charts::HitBoxTable(90);
    charts::HitBoxTable MessierNo = charts::HitBoxTable(111);
    charts::HitBoxTable ngcNo = charts::HitBoxTable(117);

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

    // The newest detail chart's widgets and window.
    QFrame* frameSeiza = nullptr;
    SceneCanvas* canvasSeiza = nullptr;
    QFrame* frame13Seiza = nullptr;
    SceneCanvas* canvas13mag = nullptr;
    charts::DetailWindow detailWindow;

    // The sky tables (row 0 included) and their row counts.
    std::span<const data::ConstellationRow> constellationNameTbl;
    std::span<const data::ConstellationLine> constellationLineTbl;
    std::span<const data::DeepSkyRecord> MessierTbl;
    std::span<const data::DeepSkyRecord> NGCTbl;
    std::span<const data::StarNameRow> starNameTbl;
    data::StarCatalogue HipTbl;
    std::span<const data::SizeClass> MagTbl;
    std::span<const data::SizeClass> Mag093Tbl;
    int constellations = 0;
    int lines = 0;
    int messiers = 0;
    int ngcs = 0;
    int starnames = 0;
    int hips = 0;

    // The last picture shown in the panel; the canvas shows imgphoto.
    QString imageM;
    QImage img;
    QImage imgphoto;

    // Removes the detail chart and its legend frame, if shown.
    void destroyDetailFrames();

private:
    charts::ChartInputs chartInputs() const;
    charts::PressHandler reportingFailures(const char* handlerName,
                                           void (StarMapBase::*handler)(const charts::CanvasPress&));
    void drawMagnitudeLegend();
    void writePanelText(const QString& text);
    void showObject(const charts::HitBoxTable& hitBoxes, std::span<const data::DeepSkyRecord> table,
                    const charts::CanvasPress& press, bool withCoordinates);

    data::SettingsValues settings_;
    std::shared_ptr<info::DescriptionClient> client_;
};

}  // namespace lumivex::app
