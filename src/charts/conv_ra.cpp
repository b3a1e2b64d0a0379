#include "charts/conv_ra.h"

#include <cmath>

namespace lumivex::charts {
namespace {

// Angles on the quarter-degree grid are whole minutes of time; a product like
// 84.99999999 must not lose a minute to truncation, so near-integers snap.
constexpr double kWholeMinuteSnap = 1e-9;

long long totalMinutesOfTime(double angleDeg)
{
    const double minutes = angleDeg * 4.0;  // 1 degree = 4 minutes of time
    const double nearest = std::round(minutes);
    if (std::fabs(minutes - nearest) < kWholeMinuteSnap)
        return std::llround(minutes);
    return static_cast<long long>(std::trunc(minutes));
}

}  // namespace

std::string conv_ra(double angleDeg)
{
    const long long totalMinutes = totalMinutesOfTime(angleDeg);
    long long hours = totalMinutes / 60;  // truncates toward zero
    long long minutes = totalMinutes - 60 * hours;
    if (minutes < 0) {
        minutes += 60;
        hours += 23;
    }
    if (hours == -1)
        hours = 23;
    return std::to_string(hours) + "h" + std::to_string(minutes) + "m";
}

}  // namespace lumivex::charts
