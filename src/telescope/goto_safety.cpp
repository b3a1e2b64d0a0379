/*
 * Tests a slew target against two hazards for one moment and place, and adds a Japanese sentence
 * for each that applies. One Earth orientation serves both the altitude and the observer's
 * position from which the Sun is seen. Neither check ends the function, so the list can hold both
 * reasons, horizon first.
 */
#include "telescope/goto_safety.h"

#include <erfa.h>
#include <erfam.h>

#include "sky/body_position.h"
#include "sky/earth_orientation.h"

namespace lumivex::telescope {

QStringList goToHazards(const sky::EquatorialJ2000& target, const sky::SkyMoment& moment,
                        const sky::ObserverPlace& place)
{
    QStringList hazards;
    const sky::EarthOrientation orientation = sky::earthOrientationAt(moment);
    const sky::Horizontal horizontal = sky::horizontalOf(target, orientation, place);
    if (horizontal.altitudeDeg < 0.0)
        hazards << QStringLiteral("目標は地平線の下です（高度 %1°）")
                       .arg(QString::number(horizontal.altitudeDeg, 'f', 1));
    double observerAu[3];
    sky::observerPositionAu(orientation, place, observerAu);
    const sky::BodyPosition sun = sky::bodyPositionAt(sky::SolarSystemBody::Sun, moment, observerAu);
    const double sunDistanceDeg = eraSeps(target.raDeg * ERFA_DD2R, target.decDeg * ERFA_DD2R,
                                          sun.direction.raDeg * ERFA_DD2R, sun.direction.decDeg * ERFA_DD2R) *
                                  ERFA_DR2D;
    // The test is strict: 12.34° is reported as 12.3° against the 15° limit, while exactly 15°
    // adds nothing.
    if (sunDistanceDeg < kSunAvoidanceDeg)
        hazards << QStringLiteral("目標は太陽から %1° しか離れていません（%2° 以内は危険です）")
                       .arg(QString::number(sunDistanceDeg, 'f', 1),
                            QString::number(kSunAvoidanceDeg, 'f', 0));
    return hazards;
}

}  // namespace lumivex::telescope
