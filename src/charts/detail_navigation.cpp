#include "charts/detail_navigation.h"

#include <algorithm>
#include <cmath>

#include "charts/true_shape_window.h"

namespace lumivex::charts {
namespace {

constexpr double kFullTurnDeg = 360.0;
constexpr double kPoleDecDeg = 90.0;

double withinOneTurnDeg(double raDeg)
{
    const double reduced = std::fmod(raDeg, kFullTurnDeg);
    return reduced < 0.0 ? reduced + kFullTurnDeg : reduced;
}

// The centre Dec that keeps a window's edges within the poles.
double decWithinPoles(double decDeg, double scale)
{
    const double halfHeightDeg = kDetailHalfHeightDegAtNormalScale / scale;
    return std::clamp(decDeg, -kPoleDecDeg + halfHeightDeg, kPoleDecDeg - halfHeightDeg);
}

// A window centred on a sky position, with its RA brought into one turn,
// its edges within the poles and its grid on round values.
DetailWindow windowCentredOn(double raDeg, double decDeg, double scale)
{
    const double centreRaDeg = (raDeg >= 0.0 && raDeg < kFullTurnDeg) ? raDeg : withinOneTurnDeg(raDeg);
    DetailWindow window = detailWindowAt(centreRaDeg, decWithinPoles(decDeg, scale), scale);
    window.gridOnRoundValues = true;
    return window;
}

}  // namespace

SkyPoint detailSkyPoint(const DetailWindow& window, double xPx, double yPx)
{
    return SkyPoint{window.radPos + (window.seizaW - xPx) / window.rahiritu,
                    window.decdPos + (window.seizaH - yPx) / window.dechiritu};
}

DetailWindow detailWindowDragged(const DetailWindow& window, double dxPx, double dyPx)
{
    if (window.projection == DetailProjection::TrueShape)
        return trueShapeDragged(window, dxPx, dyPx);
    // RA grows to the left and Dec upward: dragging right shows higher RA.
    return windowCentredOn(window.raPos + dxPx / window.rahiritu, window.decPos + dyPx / window.dechiritu,
                           window.scale);
}

DetailWindow detailWindowZoomed(const DetailWindow& window, double factor, double xPx, double yPx)
{
    if (window.projection == DetailProjection::TrueShape)
        return trueShapeZoomed(window, factor, xPx, yPx);
    const double scale = std::clamp(window.scale * factor, kSmallestDetailScale, kLargestDetailScale);
    const SkyPoint held = detailSkyPoint(window, xPx, yPx);
    // Where the held position lands with the same centre at the new scale,
    // then the drag that brings it back under the pointer.
    const DetailWindow rescaled = detailWindowAt(window.raPos, window.decPos, scale);
    const DetailPoint landed = detailProjection(rescaled, held.raDeg, held.decDeg);
    const double raDeg = rescaled.raPos + (xPx - landed.x) / rescaled.rahiritu;
    const double decDeg = rescaled.decPos + (yPx - landed.y) / rescaled.dechiritu;
    return windowCentredOn(raDeg, decDeg, scale);
}

DetailWindow detailWindowWithinPoles(const DetailWindow& window)
{
    if (window.decdPos >= -kPoleDecDeg && window.decuPos <= kPoleDecDeg)
        return window;
    return windowCentredOn(window.raPos, window.decPos, window.scale);
}

double detailFaintestMagnitude(double scale, double catalogueFaintestMagnitude)
{
    if (scale < kNormalDetailScale) {
        // N(m) * (1/scale)^2 = N(9.5): m = 9.5 + 2 log(scale) / log(growth).
        const double shownScale = std::max(scale, kSmallestDetailScale);
        return kDetailFaintestMagnitudeAtNormalScale +
               2.0 * std::log(shownScale / kNormalDetailScale) / std::log(kStarCountGrowthPerMagnitude);
    }
    if (!(catalogueFaintestMagnitude > kDetailFaintestMagnitudeAtNormalScale) || scale <= kNormalDetailScale)
        return kDetailFaintestMagnitudeAtNormalScale;
    const double doublings = std::log2(std::min(scale, kLargestDetailScale) / kNormalDetailScale);
    const double allDoublings = std::log2(kLargestDetailScale / kNormalDetailScale);
    return kDetailFaintestMagnitudeAtNormalScale +
           (catalogueFaintestMagnitude - kDetailFaintestMagnitudeAtNormalScale) * doublings / allDoublings;
}

}  // namespace lumivex::charts
