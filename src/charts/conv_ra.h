#pragma once

#include <string>

namespace lumivex::charts {

// The RA label of the detail chart: an angle in degrees as whole hours and
// minutes of time ("5h40m"). Negative angles read as the hour before 0h
// ("23h56m" for -1 degree). The angle must be finite.
std::string conv_ra(double angleDeg);

}  // namespace lumivex::charts
