#pragma once

namespace lumivex::charts {

// The 60 x 40 degree region of sky the detail chart shows around a
// constellation's label point. The bounds are not reduced into 0..360:
// radPos is negative for a label RA below 30 and rauPos passes 360 above 330.
struct DetailWindow {
    double raPos = 0.0;  // label point, degrees
    double decPos = 0.0;
    int seizaW = 900;  // canvas size, pixels
    int seizaH = 720;
    double radPos = 0.0;  // RA bounds, degrees
    double rauPos = 0.0;
    double decdPos = 0.0;  // Dec bounds, degrees
    double decuPos = 0.0;
    double rahiritu = 0.0;   // pixels per degree of RA, the same at every Dec
    double dechiritu = 0.0;  // pixels per degree of Dec
};

inline DetailWindow detailWindowAround(double raPos, double decPos)
{
    DetailWindow window;
    window.raPos = raPos;
    window.decPos = decPos;
    window.radPos = raPos - 30.0;
    window.rauPos = raPos + 30.0;
    window.decdPos = decPos - 20.0;
    window.decuPos = decPos + 20.0;
    window.rahiritu = window.seizaW / (window.rauPos - window.radPos);
    window.dechiritu = window.seizaH / (window.decuPos - window.decdPos);
    return window;
}

// A point of the detail canvas, pixels, unrounded.
struct DetailPoint {
    double x = 0.0;
    double y = 0.0;
};

// RA grows to the left (rauPos at x = 0) and Dec upward (decuPos at y = 0);
// the label point lands on the canvas centre. Positions outside the window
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
