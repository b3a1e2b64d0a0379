#include "charts/detail_wrap.h"

#include <cmath>

namespace lumivex::charts {
namespace {

constexpr double kFullTurnDeg = 360.0;

bool reachesBelowZeroHours(const DetailWindow& window)
{
    return window.radPos < 0.0;
}
bool reachesPastFullTurn(const DetailWindow& window)
{
    return window.rauPos > kFullTurnDeg;
}

double wrappedOrSameRaDeg(const DetailWindow& window, double raDeg)
{
    return wrappedRaDeg(window, raDeg).value_or(raDeg);
}

// The same RA, a whole number of turns away, that lies nearest anchorDeg.
double nearestTurnTo(double raDeg, double anchorDeg)
{
    while (raDeg - anchorDeg > kFullTurnDeg / 2.0)
        raDeg -= kFullTurnDeg;
    while (anchorDeg - raDeg > kFullTurnDeg / 2.0)
        raDeg += kFullTurnDeg;
    return raDeg;
}

// A segment is the short arc between its stars. An end left outside the
// strip across 0h can still lie a whole turn from its partner (Algenib at
// RA 3 beside Markab at 346 in a window reaching past 360); it is brought
// next to the end nearer the window, never the other way round.
data::ConstellationLine asShortArc(const DetailWindow& window, data::ConstellationLine segment)
{
    const bool firstNearer =
        std::abs(segment.ra1Deg - window.raPos) <= std::abs(segment.ra2Deg - window.raPos);
    if (firstNearer)
        segment.ra2Deg = nearestTurnTo(segment.ra2Deg, segment.ra1Deg);
    else
        segment.ra1Deg = nearestTurnTo(segment.ra1Deg, segment.ra2Deg);
    return segment;
}

data::ConstellationLine withRa(data::ConstellationLine segment, double ra1Deg, double ra2Deg)
{
    segment.ra1Deg = ra1Deg;
    segment.ra2Deg = ra2Deg;
    return segment;
}

}  // namespace

std::optional<double> wrappedRaDeg(const DetailWindow& window, double raDeg)
{
    if (reachesBelowZeroHours(window) && raDeg > kFullTurnDeg + window.radPos)
        return raDeg - kFullTurnDeg;
    if (reachesPastFullTurn(window) && raDeg < window.rauPos - kFullTurnDeg)
        return raDeg + kFullTurnDeg;
    return std::nullopt;
}

std::vector<data::ConstellationLine> segmentPlacements(const DetailWindow& window,
                                                       const data::ConstellationLine& segment)
{
    std::vector<data::ConstellationLine> placements;
    const double ra1 = segment.ra1Deg;
    const double ra2 = segment.ra2Deg;

    if (strictlyInside(window, ra1, segment.dec1Deg) && strictlyInside(window, ra2, segment.dec2Deg))
        placements.push_back(segment);

    // The window's own side of 0h is everything below rauPos when it reaches
    // below 0h, everything above radPos when it reaches past 360.
    double turnDeg = 0.0;
    bool touchesOwnSide = false;
    if (reachesBelowZeroHours(window)) {
        turnDeg = -kFullTurnDeg;
        touchesOwnSide = ra1 < window.rauPos || ra2 < window.rauPos;
    } else if (reachesPastFullTurn(window)) {
        turnDeg = kFullTurnDeg;
        touchesOwnSide = ra1 > window.radPos || ra2 > window.radPos;
    } else {
        return placements;
    }

    if (touchesOwnSide)
        placements.push_back(asShortArc(
            window, withRa(segment, wrappedOrSameRaDeg(window, ra1), wrappedOrSameRaDeg(window, ra2))));
    if (raStrictlyInside(window, ra1 + turnDeg) && raStrictlyInside(window, ra2 + turnDeg))
        placements.push_back(withRa(segment, ra1 + turnDeg, ra2 + turnDeg));
    return placements;
}

}  // namespace lumivex::charts
