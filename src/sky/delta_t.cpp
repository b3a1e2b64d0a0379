/*
 * Evaluates ΔT by choosing one formula from the year and returning its value in seconds. The year
 * bounds are tested in rising order, so each branch covers the years from the previous bound up to
 * its own. Most branches shift the year to their own origin before handing it to the shared Horner
 * evaluator, and the long-term parabola serves both far ends. Nothing is stored between calls.
 */
#include "sky/delta_t.h"

namespace lumivex::sky {
namespace {

// a0 + a1 t + a2 t² + ... by Horner's rule.
template <int N>
double polynomial(double t, const double (&coefficients)[N])
{
    double sum = 0.0;
    // Runs from the highest coefficient down: for {1, 2, 3} at t = 2 the sum goes 3, 8, 17.
    for (int i = N - 1; i >= 0; --i)
        sum = sum * t + coefficients[i];
    return sum;
}

// Morrison and Stephenson's long-term parabola (2004), centred on 1820.
double longTermParabola(double year)
{
    const double u = (year - 1820.0) / 100.0;
    return -20.0 + 32.0 * u * u;
}

}  // namespace

// F. Espenak and J. Meeus, "Five Millennium Canon of Solar Eclipses:
// -1999 to +3000", NASA Technical Publication TP-2006-214141 (2006),
// "Polynomial Expressions for Delta T". The pieces join within a second.
double deltaTSecondsOfYear(double y)
{
    if (y < -500.0)
        return longTermParabola(y);
    if (y < 500.0) {
        const double c[] = {10583.6, -1014.41, 33.78311, -5.952053, -0.1798452, 0.022174192, 0.0090316521};
        // This piece and the next take t in centuries, the later ones in years; coefficients and
        // scale must stay paired.
        return polynomial(y / 100.0, c);
    }
    if (y < 1600.0) {
        const double c[] = {1574.2, -556.01, 71.23472, 0.319781, -0.8503463, -0.005050998, 0.0083572073};
        return polynomial((y - 1000.0) / 100.0, c);
    }
    if (y < 1700.0) {
        const double c[] = {120.0, -0.9808, -0.01532, 1.0 / 7129.0};
        return polynomial(y - 1600.0, c);
    }
    if (y < 1800.0) {
        const double c[] = {8.83, 0.1603, -0.0059285, 0.00013336, -1.0 / 1174000.0};
        return polynomial(y - 1700.0, c);
    }
    if (y < 1860.0) {
        const double c[] = {13.72,       -0.332447,    0.0068612,     0.0041116,
                            -0.00037436, 0.0000121272, -0.0000001699, 0.000000000875};
        return polynomial(y - 1800.0, c);
    }
    if (y < 1900.0) {
        const double c[] = {7.62, 0.5737, -0.251754, 0.01680668, -0.0004473624, 1.0 / 233174.0};
        return polynomial(y - 1860.0, c);
    }
    if (y < 1920.0) {
        const double c[] = {-2.79, 1.494119, -0.0598939, 0.0061966, -0.000197};
        return polynomial(y - 1900.0, c);
    }
    if (y < 1941.0) {
        const double c[] = {21.20, 0.84493, -0.076100, 0.0020936};
        return polynomial(y - 1920.0, c);
    }
    if (y < 1961.0) {
        const double c[] = {29.07, 0.407, -1.0 / 233.0, 1.0 / 2547.0};
        // The origin lies inside the interval, so t is negative before 1950.
        return polynomial(y - 1950.0, c);
    }
    if (y < 1986.0) {
        const double c[] = {45.45, 1.067, -1.0 / 260.0, -1.0 / 718.0};
        return polynomial(y - 1975.0, c);
    }
    if (y < 2005.0) {
        const double c[] = {63.86, 0.3345, -0.060374, 0.0017275, 0.000651814, 0.00002373599};
        return polynomial(y - 2000.0, c);
    }
    if (y < 2050.0) {
        const double c[] = {62.92, 0.32217, 0.005589};
        return polynomial(y - 2000.0, c);
    }
    // The linear term eases the parabola into the previous piece: at 2050 it gives 149.28 - 56.28
    // = 93.0, as the polynomial above does, and at 2150 it vanishes.
    if (y < 2150.0)
        return longTermParabola(y) - 0.5628 * (2150.0 - y);
    return longTermParabola(y);
}

}  // namespace lumivex::sky
