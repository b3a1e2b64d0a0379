#pragma once

#include "charts/stereographic_projection.h"

namespace lumivex::charts {

// Plain: RA and Dec spread evenly, as the design draws it. TrueShape: the
// sky in its true shape, stereographic around the centre.
enum class DetailProjection { Plain, TrueShape };

// The scales a detail chart can be drawn at, as multiples of its normal
// 15 pixels per degree (60 x 40 degrees on the 900 x 720 canvas).
constexpr double kNormalDetailScale = 1.0;
constexpr double kSmallestDetailScale = 0.5;
constexpr double kLargestDetailScale = 4.0;
constexpr double kDetailHalfWidthDegAtNormalScale = 30.0;
constexpr double kDetailHalfHeightDegAtNormalScale = 20.0;

// The region of sky the detail chart shows around its centre: 60 x 40
// degrees at the normal scale, around a constellation's label point until
// the user moves it. The bounds are not reduced into 0..360: radPos is
// negative for a centre RA below 30 and rauPos passes 360 above 330.
struct DetailWindow {
    double raPos = 0.0;  // centre, degrees: the label point at first
    double decPos = 0.0;
    double scale = kNormalDetailScale;
    int seizaW = 900;  // canvas size, pixels
    int seizaH = 720;
    double radPos = 0.0;  // RA bounds, degrees
    double rauPos = 0.0;
    double decdPos = 0.0;  // Dec bounds, degrees
    double decuPos = 0.0;
    double rahiritu = 0.0;   // pixels per degree of RA, the same at every Dec
    double dechiritu = 0.0;  // pixels per degree of Dec
    DetailProjection projection = DetailProjection::Plain;
    // Plain: the grid at round values for the scale, over the whole canvas,
    // once the window has been moved off the one a chart opens with.
    bool gridOnRoundValues = false;
    // TrueShape: which way the chart faces; raPos and decPos are its centre.
    SkyFrame frame;

    friend bool operator==(const DetailWindow&, const DetailWindow&) = default;
};

// The window centred on (raPos, decPos) at a scale between the smallest and
// largest; a larger scale shows less sky, larger.
inline DetailWindow detailWindowAt(double raPos, double decPos, double scale)
{
    DetailWindow window;
    window.raPos = raPos;
    window.decPos = decPos;
    window.scale = scale;
    const double halfWidthDeg = kDetailHalfWidthDegAtNormalScale / scale;
    const double halfHeightDeg = kDetailHalfHeightDegAtNormalScale / scale;
    window.radPos = raPos - halfWidthDeg;
    window.rauPos = raPos + halfWidthDeg;
    window.decdPos = decPos - halfHeightDeg;
    window.decuPos = decPos + halfHeightDeg;
    window.rahiritu = window.seizaW / (window.rauPos - window.radPos);
    window.dechiritu = window.seizaH / (window.decuPos - window.decdPos);
    return window;
}

// The window a constellation's chart opens with, at the normal scale.
inline DetailWindow detailWindowAround(double raPos, double decPos)
{
    return detailWindowAt(raPos, decPos, kNormalDetailScale);
}

// A point of the detail canvas, pixels, unrounded.
struct DetailPoint {
    double x = 0.0;
    double y = 0.0;
};

// RA grows to the left (rauPos at x = 0) and Dec upward (decuPos at y = 0);
// the centre lands on the canvas centre. Positions outside the window
// land outside the canvas, which clips them.
inline DetailPoint detailProjection(const DetailWindow& window, double raDeg, double decDeg)
{
    return DetailPoint{window.seizaW - (raDeg - window.radPos) * window.rahiritu,
                       window.seizaH - (decDeg - window.decdPos) * window.dechiritu};
}

// A position exactly on a bound is outside.
inline bool raStrictlyInside(const DetailWindow& window, double raDeg)
{
    return window.radPos < raDeg && raDeg < window.rauPos;
}

inline bool decStrictlyInside(const DetailWindow& window, double decDeg)
{
    return window.decdPos < decDeg && decDeg < window.decuPos;
}

inline bool strictlyInside(const DetailWindow& window, double raDeg, double decDeg)
{
    return raStrictlyInside(window, raDeg) && decStrictlyInside(window, decDeg);
}

}  // namespace lumivex::charts
