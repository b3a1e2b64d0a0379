#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "data/catalogue_star.h"
#include "data/size_classes.h"

namespace lumivex::data {

// The stars that have a dot in a table of size classes, filed by one-degree
// band of declination, so that a chart of part of the sky visits only the
// stars that can fall in it instead of the whole catalogue. Costs four bytes
// per such star; fainter stars are not filed at all.
class StarDeclinationIndex {
public:
    using StarNumber = std::uint32_t;  // position in the star array

    StarDeclinationIndex() = default;
    StarDeclinationIndex(std::span<const CatalogueStar> stars, std::span<const SizeClass> sizeClasses);

    // Whether the index was built over these stars (same array, same size).
    bool covers(std::span<const CatalogueStar> stars) const
    {
        return built_ && stars.data() == starsData_ && stars.size() == starCount_;
    }

    // Every filed star with lowDeg < Dec < highDeg, and some just outside,
    // in star-array order (file order).
    std::vector<StarNumber> starsBetween(double lowDeg, double highDeg) const;

private:
    static constexpr int kBands = 180;  // one per degree from -90 to +90; beyond goes to the end bands
    static int bandOf(double decDeg);

    // Band b holds starNumbers_[bandStarts_[b], bandStarts_[b + 1]), ascending.
    std::vector<StarNumber> bandStarts_;
    std::vector<StarNumber> starNumbers_;
    const CatalogueStar* starsData_ = nullptr;
    std::size_t starCount_ = 0;
    bool built_ = false;
};

}  // namespace lumivex::data
