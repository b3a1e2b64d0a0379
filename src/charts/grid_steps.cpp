/*
 * Chooses how far apart grid lines stand for a given pixel scale, and lists the multiples of a
 * step within a range.
 */
#include "charts/grid_steps.h"

#include <array>
#include <cmath>

namespace lumivex::charts {
namespace {

constexpr std::array<double, 7> kDecStepsDeg{1.0, 2.0, 5.0, 10.0, 15.0, 20.0, 30.0};
// 1m of time is a quarter of a degree.
constexpr std::array<double, 9> kRaStepsDeg{0.25, 0.5, 1.25, 2.5, 5.0, 7.5, 15.0, 30.0, 45.0};

template <std::size_t N>
double smallestStepWithRoom(const std::array<double, N>& steps, double pxPerDeg)
{
    // The tables ascend, so the first fit is the smallest: at 15 pixels per degree, 5 gives 75
    // pixels and 10 gives 150, so Dec steps by 10.
    for (double stepDeg : steps) {
        if (stepDeg * pxPerDeg >= kLeastGridSpacingPx)
            return stepDeg;
    }
    return steps.back();
}

}  // namespace

double decGridStepDeg(double pxPerDeg)
{
    return smallestStepWithRoom(kDecStepsDeg, pxPerDeg);
}

double raGridStepDeg(double pxPerDeg)
{
    return smallestStepWithRoom(kRaStepsDeg, pxPerDeg);
}

std::vector<double> multiplesBetween(double lowDeg, double highDeg, double stepDeg)
{
    std::vector<double> values;
    // Multiplying a counter keeps rounding errors from adding up.
    for (double n = std::floor(lowDeg / stepDeg) + 1.0; n * stepDeg < highDeg; n += 1.0) {
        if (n * stepDeg > lowDeg)
            values.push_back(n * stepDeg);
    }
    return values;
}

}  // namespace lumivex::charts
