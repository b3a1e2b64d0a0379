/*
 * Gathers one night's Sun, twilight and Moon facts in a window from local noon to the next noon.
 * The Sun's crossings of successive depths decide how dark the night gets and which span counts as
 * dark. The Moon's time above the horizon is then cut out of that span, and its phase is taken at
 * the span's middle. Times are UTC Julian dates throughout, and an absent event stays an empty
 * optional.
 */
#include "sky/night_facts.h"

#include <QDateTime>
#include <algorithm>

#include "sky/sky_moment.h"

namespace lumivex::sky {
namespace {

constexpr double kHourDays = 1.0 / 24.0;

LocalDay asLocalDay(const TimeSpan& span)
{
    return LocalDay{span.startUtcJd, span.endUtcJd};
}

// The Sun's crossings of one twilight limit in the window.
struct Crossing {
    std::optional<double> downUtcJd;
    std::optional<double> upUtcJd;
    // Also true when the Sun stays below the limit for the whole window, where both crossings are
    // absent.
    bool everBelow = false;
};

// A set through the given altitude is the downward crossing and a rise is the upward one.
Crossing sunCrossing(const TimeSpan& window, const ObserverPlace& place, double centreAltitudeDeg)
{
    const RiseTransitSet events =
        centreCrossingsOf(SolarSystemBody::Sun, asLocalDay(window), place, centreAltitudeDeg);
    return Crossing{events.setUtcJd, events.riseUtcJd,
                    events.setUtcJd || events.riseUtcJd || events.outcome == DayOutcome::BelowAllDay};
}

// From the evening crossing (or the window's start) to the morning one (or its end).
TimeSpan spanBelow(const Crossing& crossing, const TimeSpan& window)
{
    // A missing crossing means the Sun was already below at the window's start, or still below at
    // its end. This holds only if it was below at some time, so callers check that first.
    const double start = crossing.downUtcJd.value_or(window.startUtcJd);
    double end = crossing.upUtcJd.value_or(window.endUtcJd);
    // A morning crossing before the evening one belongs to the night before.
    if (end < start)
        end = window.endUtcJd;
    return TimeSpan{start, end};
}

// The Moon's times above the horizon inside the window, from its rise and set there.
std::vector<TimeSpan> moonUpSpans(const RiseTransitSet& moon, const TimeSpan& window)
{
    // With neither event the Moon's state never changes, so the outcome alone decides between the
    // whole window and nothing.
    if (!moon.riseUtcJd && !moon.setUtcJd)
        return moon.outcome == DayOutcome::AboveAllDay ? std::vector<TimeSpan>{window}
                                                       : std::vector<TimeSpan>{};
    std::vector<TimeSpan> spans;
    const double rise = moon.riseUtcJd.value_or(window.startUtcJd);
    const double set = moon.setUtcJd.value_or(window.endUtcJd);
    // Setting before rising means the Moon is up at both ends: in hours from noon, a set at 3 and
    // a rise at 15 give 0 to 3 and 15 to 24.
    if (moon.riseUtcJd && moon.setUtcJd && *moon.setUtcJd < *moon.riseUtcJd) {
        spans.push_back({window.startUtcJd, *moon.setUtcJd});
        spans.push_back({*moon.riseUtcJd, window.endUtcJd});
    } else if (!moon.riseUtcJd) {
        spans.push_back({window.startUtcJd, set});
    } else {
        // When there is no set, the fallback above has already made this the window's end.
        spans.push_back({rise, set});
    }
    return spans;
}

std::vector<TimeSpan> withoutSpans(const TimeSpan& whole, const std::vector<TimeSpan>& removed)
{
    // Each cut is applied to what the earlier cuts left. Taking 0 to 8 and 15 to 24 out of 6 to 17
    // leaves first 8 to 17, then 8 to 15.
    std::vector<TimeSpan> left{whole};
    for (const TimeSpan& cut : removed) {
        std::vector<TimeSpan> next;
        for (const TimeSpan& span : left) {
            // Spans that merely touch do not overlap, so the piece is kept whole.
            if (cut.endUtcJd <= span.startUtcJd || cut.startUtcJd >= span.endUtcJd) {
                next.push_back(span);
                continue;
            }
            // Both tests can hold, and a cut inside the piece then splits it in two; if neither
            // holds, the piece disappears.
            if (cut.startUtcJd > span.startUtcJd)
                next.push_back({span.startUtcJd, cut.startUtcJd});
            if (cut.endUtcJd < span.endUtcJd)
                next.push_back({cut.endUtcJd, span.endUtcJd});
        }
        left = std::move(next);
    }
    return left;
}

}  // namespace

std::optional<TimeSpan> nightWindowOf(const QDate& evening, const QTimeZone& zone)
{
    if (!evening.isValid() || !zone.isValid())
        return std::nullopt;
    // Noon is taken in the zone on both dates, so the window lasts 23 or 25 hours when the clocks
    // shift by an hour between them.
    const std::optional<SkyMoment> start = skyMomentAt(QDateTime(evening, QTime(12, 0), zone));
    const std::optional<SkyMoment> end = skyMomentAt(QDateTime(evening.addDays(1), QTime(12, 0), zone));
    if (!start || !end)
        return std::nullopt;
    return TimeSpan{utcJd(*start), utcJd(*end)};
}

std::optional<NightFacts> nightFactsOf(const QDate& evening, const ObserverPlace& place,
                                       const QTimeZone& zone)
{
    const std::optional<TimeSpan> window = nightWindowOf(evening, zone);
    if (!window)
        return std::nullopt;
    NightFacts facts;
    facts.window = *window;

    const RiseTransitSet sun = riseTransitSetOf(SolarSystemBody::Sun, asLocalDay(*window), place);
    facts.sunsetUtcJd = sun.setUtcJd;
    facts.sunriseUtcJd = sun.riseUtcJd;
    const Crossing civil = sunCrossing(*window, place, kCivilTwilightDeg);
    const Crossing nautical = sunCrossing(*window, place, kNauticalTwilightDeg);
    const Crossing astronomical = sunCrossing(*window, place, kAstronomicalTwilightDeg);
    facts.civilDuskUtcJd = civil.downUtcJd;
    facts.civilDawnUtcJd = civil.upUtcJd;
    facts.nauticalDuskUtcJd = nautical.downUtcJd;
    facts.nauticalDawnUtcJd = nautical.upUtcJd;
    facts.astronomicalDuskUtcJd = astronomical.downUtcJd;
    facts.astronomicalDawnUtcJd = astronomical.upUtcJd;

    // The same test as everBelow, but for ordinary sunset and sunrise instead of a twilight
    // altitude.
    const bool sunSets = sun.setUtcJd || sun.riseUtcJd || sun.outcome == DayOutcome::BelowAllDay;
    // Tested from the deepest limit up, since a Sun that gets below the astronomical limit has
    // passed the shallower ones too; another order would report too bright a night.
    if (astronomical.everBelow) {
        facts.darkness = Darkness::Astronomical;
        facts.dark = spanBelow(astronomical, *window);
    } else if (nautical.everBelow) {
        facts.darkness = Darkness::Nautical;
        facts.dark = spanBelow(nautical, *window);
    } else if (civil.everBelow) {
        facts.darkness = Darkness::Civil;
        facts.dark = spanBelow(civil, *window);
    } else if (sunSets) {
        facts.darkness = Darkness::Twilight;
        facts.dark = spanBelow(Crossing{sun.setUtcJd, sun.riseUtcJd, true}, *window);
    } else {
        facts.darkness = Darkness::SunUp;
        // With the Sun up throughout there is no crossing to use, so the span is one hour either
        // side of the window's middle.
        const double midnight = 0.5 * (window->startUtcJd + window->endUtcJd);
        facts.dark = TimeSpan{midnight - kHourDays, midnight + kHourDays};
    }

    const RiseTransitSet moon = riseTransitSetOf(SolarSystemBody::Moon, asLocalDay(*window), place);
    facts.moonriseUtcJd = moon.riseUtcJd;
    facts.moonsetUtcJd = moon.setUtcJd;
    // The Moon's spans cover the whole window, but only their overlap with the dark span matters;
    // the result is empty if the Moon is up throughout it.
    facts.darkWithoutMoon = withoutSpans(facts.dark, moonUpSpans(moon, *window));
    facts.moon = moonPhaseAt(skyMomentFromUtcJd(0.5 * (facts.dark.startUtcJd + facts.dark.endUtcJd)));
    return facts;
}

}  // namespace lumivex::sky
