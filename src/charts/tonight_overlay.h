#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "charts/chart_canvas.h"
#include "charts/chart_label.h"
#include "charts/detail_window.h"
#include "charts/overview_projection.h"

namespace lumivex::charts {

// A J2000 direction, as the catalogue's stars are given.
struct SkyDirection {
    double raDeg = 0.0;
    double decDeg = 0.0;
};

enum class BodyKind { Sun, Moon, Planet };

struct OverlayBody {
    BodyKind kind = BodyKind::Planet;
    std::string japaneseName;  // UTF-8: "木星"
    std::string symbol;        // UTF-8 sign drawn before the name: "♃"
    SkyDirection direction;
    double litFraction = 1.0;  // the Moon's: 0 new .. 1 full
};

// What tonight's sky adds to a chart for one place and moment; the charts
// only project and draw it.
struct TonightOverlay {
    std::vector<SkyDirection> horizon;   // closed: last = first
    std::vector<SkyDirection> meridian;  // north point, zenith, south point
    SkyDirection zenith;
    SkyDirection north;
    SkyDirection east;
    SkyDirection south;
    SkyDirection west;
    SkyDirection sun;  // where the Moon's bright limb turns
    std::vector<OverlayBody> bodies;
    std::function<void(std::size_t bodyIndex)> onBodyPress;
};

constexpr int kBelowHorizonShadeAlpha = 70;
constexpr double kBodyMarkerPx = 6.0;

// The shaded part of the overview: the disc's rim (Dec -60) and the
// horizon as two rings of one even-odd polygon, so the sky above the
// horizon is the hole.
std::vector<CanvasPoint> belowHorizonRings(const OverviewViewport& viewport, const TonightOverlay& overlay);

// The shade alone, laid over the stars so that they show through dimmed.
void drawBelowHorizonShade(ChartCanvas& canvas, const TonightOverlay& overlay);

// Horizon, meridian, 北 東 南 西, 天頂, then the bodies on top. With a label
// set, the bodies' names are gathered into it and the compass points and
// 天頂 are kept clear of labels.
void drawTonightOverlay(ChartCanvas& canvas, const TonightOverlay& overlay, LabelSet* labels = nullptr);

// The outline of the Moon's lit part: the bright limb towards `sunward`
// (a canvas direction, any length) and the terminator as a half ellipse.
std::vector<CanvasPoint> moonLitOutline(CanvasPoint centre, double radiusPx, double litFraction,
                                        CanvasPoint sunward);

// A body's symbol, name and press marker at a canvas point: for any chart.
// With a label set, the name is gathered into it instead of written.
void drawOverlayBody(ChartCanvas& canvas, const OverlayBody& body, CanvasPoint at, CanvasPoint sunward,
                     PressHandler onPress, LabelSet* labels = nullptr);

// The bodies inside a detail chart's window (across 0h too), on top of it.
void drawTonightBodiesInDetail(ChartCanvas& canvas, const DetailWindow& window, const TonightOverlay& overlay,
                               LabelSet* labels = nullptr);

}  // namespace lumivex::charts
