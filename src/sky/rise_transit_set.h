#pragma once

#include <QDate>
#include <QTimeZone>
#include <optional>

#include "sky/horizontal_coordinates.h"
#include "sky/solar_system_body.h"

namespace lumivex::sky {

// A local calendar day as UTC Julian dates, from its midnight up to (not
// including) the next one; 23 or 25 hours long on a daylight-saving change.
struct LocalDay {
    double startUtcJd = 0.0;
    double endUtcJd = 0.0;
};

std::optional<LocalDay> localDayOf(const QDate& date, const QTimeZone& zone);

enum class DayOutcome {
    RisesOrSets,  // at least one of rise and set happens that day
    AboveAllDay,  // never sets (circumpolar, or the midnight sun)
    BelowAllDay,  // never rises
};

// Times as UTC Julian dates; absent when the event does not happen that day.
// Transit is the upper culmination, even when it is below the horizon.
struct RiseTransitSet {
    std::optional<double> riseUtcJd;
    std::optional<double> transitUtcJd;
    std::optional<double> setUtcJd;
    DayOutcome outcome = DayOutcome::RisesOrSets;
};

// Rise and set are when the upper limb crosses the horizon lowered by the
// standard refraction of 34' (planets and stars: their centre).
RiseTransitSet riseTransitSetOf(SolarSystemBody body, const LocalDay& day, const ObserverPlace& place);
RiseTransitSet riseTransitSetOf(const EquatorialJ2000& fixedDirection, const LocalDay& day,
                                const ObserverPlace& place);

// When the body's centre crosses a geometric altitude (no refraction) inside
// the span: "rise" is the first crossing upwards, "set" the first downwards.
// Twilight is the Sun's centre at -6, -12 and -18 degrees. The span may be
// any stretch up to a few days, such as noon to noon.
RiseTransitSet centreCrossingsOf(SolarSystemBody body, const LocalDay& span, const ObserverPlace& place,
                                 double centreAltitudeDeg);

}  // namespace lumivex::sky
