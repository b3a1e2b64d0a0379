#include "session/star_magnitude_lookup.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "data/sky_tables.h"

namespace lumivex::session {
namespace {

// The names table rounds positions to about an arcsecond; a tenth of a
// degree leaves room for proper motion and still misses the neighbours.
constexpr double kMatchRadiusDeg = 0.1;

double separationDeg(double ra1Deg, double dec1Deg, double ra2Deg, double dec2Deg)
{
    constexpr double kRad = std::numbers::pi / 180.0;
    const double cosine =
        std::sin(dec1Deg * kRad) * std::sin(dec2Deg * kRad) +
        std::cos(dec1Deg * kRad) * std::cos(dec2Deg * kRad) * std::cos((ra1Deg - ra2Deg) * kRad);
    return std::acos(std::clamp(cosine, -1.0, 1.0)) / kRad;
}

std::optional<double> brightestNear(const data::StarCatalogue& catalogue, double raDeg, double decDeg)
{
    std::optional<double> brightest;
    for (const data::CatalogueStar& star : catalogue.stars()) {
        if (std::abs(star.decDeg - decDeg) > kMatchRadiusDeg ||
            separationDeg(raDeg, decDeg, star.raDeg, star.decDeg) > kMatchRadiusDeg)
            continue;
        if (!brightest || star.magnitude < *brightest)
            brightest = star.magnitude;
    }
    return brightest;
}

struct KnownStar {
    double raDeg = 0.0;
    double decDeg = 0.0;
    double magnitude = 0.0;
};

}  // namespace

StarMagnitudeLookup starMagnitudeLookupOf(const data::StarCatalogue& catalogue)
{
    std::vector<KnownStar> known;
    const std::span<const data::StarNameRow> names = data::starNameTable();
    for (std::size_t row = 1; row < names.size(); ++row) {
        if (const std::optional<double> magnitude =
                brightestNear(catalogue, names[row].raDeg, names[row].decDeg))
            known.push_back({names[row].raDeg, names[row].decDeg, *magnitude});
    }
    return [known = std::move(known)](double raDeg, double decDeg) -> std::optional<double> {
        for (const KnownStar& star : known) {
            if (star.raDeg == raDeg && star.decDeg == decDeg)
                return star.magnitude;
        }
        return std::nullopt;
    };
}

}  // namespace lumivex::session
