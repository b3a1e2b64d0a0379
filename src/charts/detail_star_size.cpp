/*
 * Picks a star's dot diameter from the size-class table, with a magnitude limit that hides faint
 * classes when below 9.5 and extends the last class when above it.
 */
#include "charts/detail_star_size.h"

#include <span>

#include "charts/detail_navigation.h"
#include "data/size_classes.h"

namespace lumivex::charts {

std::optional<int> detailDotDiameterPx(double magnitude, double faintestMagnitude)
{
    const std::span<const data::SizeClass> sizeClasses = data::mag093Table();
    // Negating the comparison also turns away a magnitude that is not a number.
    if (faintestMagnitude < kDetailFaintestMagnitudeAtNormalScale && !(magnitude <= faintestMagnitude))
        return std::nullopt;
    if (const std::optional<int> diameterPx = data::dotDiameterPx(sizeClasses, magnitude))
        return diameterPx;
    if (faintestMagnitude > kDetailFaintestMagnitudeAtNormalScale && magnitude <= faintestMagnitude)
        return sizeClasses.back().diameterPx;
    return std::nullopt;
}

}  // namespace lumivex::charts
