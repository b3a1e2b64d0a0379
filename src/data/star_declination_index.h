#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "data/catalogue_star.h"
#include "data/size_classes.h"

namespace lumivex::data {

// The stars that have a dot in a table of size classes, filed by one-degree
// band of declination, so that a chart of part of the sky visits only the
// stars that can fall in it instead of the whole catalogue. Costs four bytes
// per such star; fainter stars are not filed at all. The stars are filed on
// the first search (or fileStars()), not when the index is made, so that a
// catalogue read at start-up costs nothing here until a detail chart is drawn.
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
    // Files the stars now, if not done yet: for a quiet moment before the first search.
    void fileStars() const;

private:
    static constexpr int kBands = 180;  // one per degree from -90 to +90; beyond goes to the end bands
    static int bandOf(double decDeg);

    void fileStarsNow() const;

    // Band b holds starNumbers_[bandStarts_[b], bandStarts_[b + 1]), ascending; filled once.
    mutable std::vector<StarNumber> bandStarts_;
    mutable std::vector<StarNumber> starNumbers_;
    // On the heap so that the index stays movable.
    std::unique_ptr<std::once_flag> filed_ = std::make_unique<std::once_flag>();
    std::span<const SizeClass> sizeClasses_;
    const CatalogueStar* starsData_ = nullptr;
    std::size_t starCount_ = 0;
    bool built_ = false;
};

}  // namespace lumivex::data
