#pragma once

namespace lumivex::sky {

// ΔT = TT - UT1 in seconds for a decimal year (2026.5 is mid-2026), from
// the Espenak-Meeus polynomials: defined for any year, fitted to the
// historical record from -500 and to the long-term parabola beyond.
double deltaTSecondsOfYear(double decimalYear);

}  // namespace lumivex::sky
