#include "data/star_declination_index.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace lumivex::data {

int StarDeclinationIndex::bandOf(double decDeg)
{
    const double band = std::floor(decDeg + 90.0);
    return static_cast<int>(std::clamp(band, 0.0, static_cast<double>(kBands - 1)));
}

StarDeclinationIndex::StarDeclinationIndex(std::span<const CatalogueStar> stars,
                                           std::span<const SizeClass> sizeClasses)
    : sizeClasses_(sizeClasses), starsData_(stars.data()), starCount_(stars.size()), built_(true)
{
    if (stars.size() > std::numeric_limits<StarNumber>::max())
        throw std::length_error("more stars than the index can number");
}

void StarDeclinationIndex::fileStars() const
{
    if (built_ && filed_)
        std::call_once(*filed_, [this] { fileStarsNow(); });
}

void StarDeclinationIndex::fileStarsNow() const
{
    const std::span<const CatalogueStar> stars(starsData_, starCount_);
    const std::span<const SizeClass> sizeClasses = sizeClasses_;
    // The classes run without a gap from the brightest up to the last row's
    // bound, below magnitude (last row) - 1.5: a star has a dot exactly when
    // it is brighter than that (a NaN is not). One comparison per star.
    const double noDotFromMagnitude = static_cast<double>(sizeClasses.size()) - 2.5;
    const auto hasDot = [&](const CatalogueStar& star) { return star.magnitude < noDotFromMagnitude; };
    // Counted first, then filed: one array, no band grows while it fills.
    std::vector<StarNumber> counts(kBands + 1, 0);
    for (const CatalogueStar& star : stars)
        if (hasDot(star))
            ++counts[static_cast<std::size_t>(bandOf(star.decDeg)) + 1];
    for (std::size_t band = 1; band < counts.size(); ++band)
        counts[band] += counts[band - 1];
    bandStarts_ = counts;
    starNumbers_.resize(bandStarts_.back());
    for (std::size_t number = 0; number < stars.size(); ++number) {
        const CatalogueStar& star = stars[number];
        if (hasDot(star))
            starNumbers_[counts[static_cast<std::size_t>(bandOf(star.decDeg))]++] =
                static_cast<StarNumber>(number);
    }
}

std::vector<StarDeclinationIndex::StarNumber> StarDeclinationIndex::starsBetween(double lowDeg,
                                                                                 double highDeg) const
{
    std::vector<StarNumber> found;
    fileStars();
    if (!(lowDeg < highDeg) || starNumbers_.empty())
        return found;
    const auto firstBand = static_cast<std::size_t>(bandOf(lowDeg));
    const auto lastBand = static_cast<std::size_t>(bandOf(highDeg));
    const StarNumber* const first = starNumbers_.data() + bandStarts_[firstBand];
    const StarNumber* const last = starNumbers_.data() + bandStarts_[lastBand + 1];

    // Each band is in order but the bands interleave: one bit per star puts
    // them back into array order in time proportional to the array's length / 64.
    constexpr std::size_t kBitsPerWord = 64;
    std::vector<std::uint64_t> marked(starCount_ / kBitsPerWord + 1, 0);
    for (const StarNumber* number = first; number < last; ++number)
        marked[*number / kBitsPerWord] |= std::uint64_t{1} << (*number % kBitsPerWord);
    found.reserve(static_cast<std::size_t>(last - first));
    for (std::size_t word = 0; word < marked.size(); ++word) {
        for (std::uint64_t bits = marked[word]; bits != 0; bits &= bits - 1)
            found.push_back(static_cast<StarNumber>(word * kBitsPerWord +
                                                    static_cast<std::size_t>(std::countr_zero(bits))));
    }
    return found;
}

}  // namespace lumivex::data
