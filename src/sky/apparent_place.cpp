#include "sky/apparent_place.h"

#include <erfa.h>
#include <erfam.h>

namespace lumivex::sky {

// ERFA works in CIRS, whose right ascension counts from the celestial
// intermediate origin; the equation of the origins turns it into right
// ascension counted from the true equinox of date, as mounts expect.
// TT stands in for TDB (they differ by under 2 ms).
ApparentOfDate apparentOfDate(const EquatorialJ2000& j2000, const SkyMoment& moment,
                              const CatalogueMotion& motion)
{
    double cirsRaRad = 0.0;
    double decRad = 0.0;
    double originsRad = 0.0;
    eraAtci13(j2000.raDeg * ERFA_DD2R, j2000.decDeg * ERFA_DD2R, motion.raRatePerYearRad,
              motion.decRatePerYearRad, motion.parallaxArcsec, motion.radialVelocityKmS, moment.ttJd1,
              moment.ttJd2, &cirsRaRad, &decRad, &originsRad);
    return ApparentOfDate{eraAnp(cirsRaRad - originsRad) * ERFA_DR2D, decRad * ERFA_DR2D};
}

EquatorialJ2000 j2000OfApparent(const ApparentOfDate& apparent, const SkyMoment& moment)
{
    const double originsRad = eraEo06a(moment.ttJd1, moment.ttJd2);
    double raRad = 0.0;
    double decRad = 0.0;
    double unusedOriginsRad = 0.0;
    eraAtic13(eraAnp(apparent.raDeg * ERFA_DD2R + originsRad), apparent.decDeg * ERFA_DD2R, moment.ttJd1,
              moment.ttJd2, &raRad, &decRad, &unusedOriginsRad);
    return EquatorialJ2000{eraAnp(raRad) * ERFA_DR2D, decRad * ERFA_DR2D};
}

}  // namespace lumivex::sky
