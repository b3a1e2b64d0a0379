#include "session/star_magnitude_lookup.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <span>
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

// The named stars within the match radius of each one-degree band of
// declination. Most bands hold none, so the test per catalogue star is one
// look at its band, not a search.
class NamesByBand {
public:
    explicit NamesByBand(std::span<const KnownStar> named)
    {
        for (std::size_t number = 0; number < named.size(); ++number) {
            const int low = bandOf(named[number].decDeg - kMatchRadiusDeg);
            const int high = bandOf(named[number].decDeg + kMatchRadiusDeg);
            for (int band = low; band <= high; ++band)
                bands_[static_cast<std::size_t>(band)].push_back(number);
        }
    }

    const std::vector<std::size_t>& near(double decDeg) const
    {
        return bands_[static_cast<std::size_t>(bandOf(decDeg))];
    }

private:
    static constexpr int kBands = 181;  // -90 to +90, the pole its own band

    static int bandOf(double decDeg)
    {
        return std::clamp(static_cast<int>(std::floor(decDeg + 90.0)), 0, kBands - 1);
    }

    std::array<std::vector<std::size_t>, kBands> bands_;
};

std::vector<KnownStar> namedStars()
{
    std::vector<KnownStar> named;
    const std::span<const data::StarNameRow> names = data::starNameTable();
    for (std::size_t row = 1; row < names.size(); ++row)
        named.push_back({names[row].raDeg, names[row].decDeg, std::nullopt});
    return named;
}

}  // namespace

StarMagnitudeLookup starMagnitudeLookupOf(const data::StarCatalogue& catalogue)
{
    // One pass over the catalogue, however many names: at ten million rows
    // a pass per name kept the window waiting for a third of a second.
    auto named = std::make_shared<std::vector<KnownStar>>(namedStars());
    const NamesByBand bands(*named);
    for (const data::CatalogueStar& star : catalogue.stars()) {
        for (const std::size_t number : bands.near(star.decDeg)) {
            KnownStar& known = (*named)[number];
            if (std::abs(star.decDeg - known.decDeg) > kMatchRadiusDeg ||
                separationDeg(known.raDeg, known.decDeg, star.raDeg, star.decDeg) > kMatchRadiusDeg)
                continue;
            if (!known.magnitude || star.magnitude < *known.magnitude)
                known.magnitude = star.magnitude;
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
