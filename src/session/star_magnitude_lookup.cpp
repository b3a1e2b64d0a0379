#include "session/star_magnitude_lookup.h"

#include <algorithm>
#include <cmath>
#include <memory>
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

struct KnownStar {
    double raDeg = 0.0;
    double decDeg = 0.0;
    std::optional<double> magnitude;
};

// Named stars by declination, so that each catalogue star is compared only
// with the few names within the match radius of its declination.
std::vector<KnownStar> namedStarsByDeclination()
{
    std::vector<KnownStar> named;
    const std::span<const data::StarNameRow> names = data::starNameTable();
    for (std::size_t row = 1; row < names.size(); ++row)
        named.push_back({names[row].raDeg, names[row].decDeg, std::nullopt});
    std::ranges::sort(named, {}, &KnownStar::decDeg);
    return named;
}

}  // namespace

StarMagnitudeLookup starMagnitudeLookupOf(const data::StarCatalogue& catalogue)
{
    // One pass over the catalogue, however many names: at ten million rows
    // a pass per name kept the window waiting for a third of a second.
    auto named = std::make_shared<std::vector<KnownStar>>(namedStarsByDeclination());
    for (const data::CatalogueStar& star : catalogue.stars()) {
        const auto first =
            std::ranges::lower_bound(*named, star.decDeg - kMatchRadiusDeg, {}, &KnownStar::decDeg);
        for (auto known = first; known != named->end() && known->decDeg <= star.decDeg + kMatchRadiusDeg;
             ++known) {
            if (separationDeg(known->raDeg, known->decDeg, star.raDeg, star.decDeg) > kMatchRadiusDeg)
                continue;
            if (!known->magnitude || star.magnitude < *known->magnitude)
                known->magnitude = star.magnitude;
        }
    }
    return [named = std::shared_ptr<const std::vector<KnownStar>>(std::move(named))](
               double raDeg, double decDeg) -> std::optional<double> {
        for (const KnownStar& star : *named) {
            if (star.raDeg == raDeg && star.decDeg == decDeg)
                return star.magnitude;
        }
        return std::nullopt;
    };
}

}  // namespace lumivex::session
