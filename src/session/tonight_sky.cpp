/*
 * Holds the place and the minute for which tonight's sky is shown and turns them into chart
 * overlays and panel texts. place_ and localDateTime_ are the inputs and snapshot_ is a cache
 * derived from both, so a new place or a new minute clears it and snapshot() fills it again on the
 * next request. Times are kept in the zone of the place, which is why a change of place runs
 * through setLocalDateTime too. overlay() and constellationTonightText() answer only while on_ is
 * set; bodyDirection() and bodyPanel() do not ask.
 */
#include "session/tonight_sky.h"

#include <QStringList>
#include <cmath>

#include "sky/clock_text.h"
#include "sky/moon_phase.h"
#include "sky/sky_moment.h"
#include "sky/solar_system_body.h"
#include "sky/wall_clock.h"

namespace lumivex::session {
namespace {

constexpr qint64 kSecondsPerMinute = 60;

charts::SkyDirection toChart(const sky::EquatorialJ2000& direction)
{
    return charts::SkyDirection{direction.raDeg, direction.decDeg};
}

const char* symbolOf(sky::SolarSystemBody body)
{
    switch (body) {
    case sky::SolarSystemBody::Sun: return "☉";
    case sky::SolarSystemBody::Moon: return "☽";
    case sky::SolarSystemBody::Mercury: return "☿";
    case sky::SolarSystemBody::Venus: return "♀";
    case sky::SolarSystemBody::Mars: return "♂";
    case sky::SolarSystemBody::Jupiter: return "♃";
    case sky::SolarSystemBody::Saturn: return "♄";
    case sky::SolarSystemBody::Uranus: return "⛢";
    case sky::SolarSystemBody::Neptune: return "♆";
    }
    return "";
}

charts::BodyKind kindOf(sky::SolarSystemBody body)
{
    switch (body) {
    case sky::SolarSystemBody::Sun: return charts::BodyKind::Sun;
    case sky::SolarSystemBody::Moon: return charts::BodyKind::Moon;
    default: return charts::BodyKind::Planet;
    }
}

// 104.8° as 「6h59.2m」.
QString hoursText(double raDeg)
{
    // 15° of right ascension make an hour, so 104.8° is 419.2 minutes.
    const double totalMinutes = raDeg / 15.0 * 60.0;
    const int hours = static_cast<int>(totalMinutes / 60.0);
    return QStringLiteral("%1h%2m").arg(hours).arg(totalMinutes - hours * 60.0, 4, 'f', 1, QLatin1Char('0'));
}

QString signedDegrees(double value, int decimals)
{
    return (value >= 0 ? QStringLiteral("+") : QString()) + QString::number(value, 'f', decimals) +
           QStringLiteral("°");
}

}  // namespace

QString riseTransitSetText(const sky::RiseTransitSet& events, const QTimeZone& zone)
{
    // The first two outcomes return before the three times are read.
    switch (events.outcome) {
    case sky::DayOutcome::AboveAllDay: return QStringLiteral("一晩中沈まない");
    case sky::DayOutcome::BelowAllDay: return QStringLiteral("この日は昇らない");
    case sky::DayOutcome::RisesOrSets: break;
    }
    return QStringLiteral("出 %1  南中 %2  入 %3")
        .arg(sky::clockText(events.riseUtcJd, zone), sky::clockText(events.transitUtcJd, zone),
             sky::clockText(events.setUtcJd, zone));
}

TonightSky::TonightSky(sky::ObserverPlace place) : place_(std::move(place))
{
    // place_ must be set by now, as the zone is taken from it.
    setLocalDateTime(QDateTime::currentDateTime());
}

// The zone in which the place's times are given: its own, or the system's when the id is empty or
// names no zone.
QTimeZone TonightSky::zone() const
{
    if (!place_.timeZoneId.isEmpty()) {
        const QTimeZone named(place_.timeZoneId);
        if (named.isValid())
            return named;
    }
    return QTimeZone::systemTimeZone();
}

void TonightSky::setPlace(const sky::ObserverPlace& place)
{
    place_ = place;
    // Cleared here because setLocalDateTime does so only for a new instant, and a move alone keeps
    // the instant.
    snapshot_.reset();
    // Puts the same instant on the new place's clock: 21:00 in Tokyo becomes 12:00 in London in
    // winter.
    setLocalDateTime(localDateTime_);
}

// Moves to the given instant, cut to the whole minute and expressed in the place's zone. Returns
// false for a time the ephemerides do not cover, and then no member has changed, so the earlier
// time and its snapshot stay in use.
bool TonightSky::setLocalDateTime(const QDateTime& dateTime)
{
    QDateTime inZone = dateTime.toTimeZone(zone());
    // 21:00:37.250 becomes 21:00:00.000, so two times within one minute share a snapshot.
    inZone = inZone.addSecs(-inZone.time().second()).addMSecs(-inZone.time().msec());
    const std::optional<sky::SkyMoment> moment = sky::skyMomentAt(inZone);
    // This is the local year, which around New Year can differ from the year in UTC.
    const int year = inZone.date().year();
    if (!moment || !sky::ephemeridesCover(*moment) || year < sky::kFirstEphemerisYear ||
        year > sky::kLastEphemerisYear)
        return false;
    // QDateTime compares instants, not zones. The assignment below runs for an equal instant too,
    // so that a new zone is taken over.
    if (inZone != localDateTime_)
        snapshot_.reset();
    localDateTime_ = inZone;
    return true;
}

// False means the step would leave the covered time, and the clock stays where it was. Minutes and
// hours are added as elapsed time, so they need no care at a daylight-saving change.
bool TonightSky::step(SkyStep step)
{
    switch (step) {
    case SkyStep::MinusTenMinutes: return setLocalDateTime(localDateTime_.addSecs(-10 * kSecondsPerMinute));
    case SkyStep::PlusTenMinutes: return setLocalDateTime(localDateTime_.addSecs(10 * kSecondsPerMinute));
    case SkyStep::MinusHour: return setLocalDateTime(localDateTime_.addSecs(-60 * kSecondsPerMinute));
    case SkyStep::PlusHour: return setLocalDateTime(localDateTime_.addSecs(60 * kSecondsPerMinute));
    // A day is the same clock time on the next date, 23 or 25 hours across
    // a daylight-saving change.
    case SkyStep::MinusDay: return setLocalDateTime(localDateTime_.addDays(-1));
    case SkyStep::PlusDay: return setLocalDateTime(localDateTime_.addDays(1));
    }
    return false;
}

QString TonightSky::timeText() const
{
    return QStringLiteral("%1 %2").arg(localDateTime_.toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                                       sky::zoneText(localDateTime_));
}

QString TonightSky::placeText() const
{
    if (!place_.name.isEmpty())
        return place_.name;
    // The hemisphere is in the word, so the number goes without a sign: -33.87 reads 南緯 33.87.
    // Zero counts as north or east.
    return QStringLiteral("%1 %2 %3 %4")
        .arg(place_.latitudeDeg >= 0 ? QStringLiteral("北緯") : QStringLiteral("南緯"))
        .arg(std::abs(place_.latitudeDeg), 0, 'f', 2)
        .arg(place_.longitudeEastDeg >= 0 ? QStringLiteral("東経") : QStringLiteral("西経"))
        .arg(std::abs(place_.longitudeEastDeg), 0, 'f', 2);
}

// Computes the sky on first use and then hands out the stored one, so even this const method can
// write snapshot_. The pointer is null when the time gives no moment; otherwise it holds until
// setPlace or a changed time clears the cache.
const sky::SkySnapshot* TonightSky::snapshot() const
{
    if (!snapshot_) {
        const std::optional<sky::SkyMoment> moment = sky::skyMomentAt(localDateTime_);
        if (!moment)
            return nullptr;
        snapshot_ = sky::skySnapshotAt(*moment, place_);
    }
    return &*snapshot_;
}

std::optional<sky::LocalDay> TonightSky::localDay() const
{
    // The date is read on the place's clock, so rise and set belong to the calendar day there.
    return sky::localDayOf(localDateTime_.date(), zone());
}

std::optional<charts::TonightOverlay> TonightSky::overlay() const
{
    if (!on_)
        return std::nullopt;
    const sky::SkySnapshot* sky = snapshot();
    if (!sky)
        return std::nullopt;
    charts::TonightOverlay overlay;
    overlay.horizon.reserve(sky->horizon.horizon.size());
    for (const sky::EquatorialJ2000& point : sky->horizon.horizon)
        overlay.horizon.push_back(toChart(point));
    for (const sky::EquatorialJ2000& point : sky->horizon.meridian)
        overlay.meridian.push_back(toChart(point));
    overlay.zenith = toChart(sky->horizon.zenith);
    overlay.north = toChart(sky->horizon.north);
    overlay.east = toChart(sky->horizon.east);
    overlay.south = toChart(sky->horizon.south);
    overlay.west = toChart(sky->horizon.west);
    // Taken from the snapshot's own moment, so the phase matches the drawn positions.
    const double litFraction = sky::moonPhaseAt(sky->moment).litFraction;
    for (const sky::BodyReport& report : sky->bodies) {
        // The Sun is entered twice: by itself here and as one of the bodies below.
        if (report.body == sky::SolarSystemBody::Sun)
            overlay.sun = toChart(report.position.direction);
        overlay.bodies.push_back(
            charts::OverlayBody{kindOf(report.body), sky::japaneseNameOf(report.body).toStdString(),
                                symbolOf(report.body), toChart(report.position.direction),
                                report.body == sky::SolarSystemBody::Moon ? litFraction : 1.0});
    }
    return overlay;
}

std::optional<charts::SkyDirection> TonightSky::bodyDirection(std::size_t bodyIndex) const
{
    const sky::SkySnapshot* sky = snapshot();
    // The index is a position in the snapshot's bodies; one past the end gives nothing.
    if (!sky || bodyIndex >= sky->bodies.size())
        return std::nullopt;
    return toChart(sky->bodies[bodyIndex].position.direction);
}

QString TonightSky::bodyPanel(std::size_t bodyIndex) const
{
    const sky::SkySnapshot* sky = snapshot();
    if (!sky || bodyIndex >= sky->bodies.size())
        return {};
    const sky::BodyReport& report = sky->bodies[bodyIndex];
    const sky::EquatorialJ2000& d = report.position.direction;
    QStringList lines{
        sky::japaneseNameOf(report.body),
        QStringLiteral("%1  %2").arg(timeText(), placeText()),
        QStringLiteral("赤経 %1 (%2°)  赤緯 %3")
            .arg(hoursText(d.raDeg))
            .arg(d.raDeg, 0, 'f', 2)
            .arg(signedDegrees(d.decDeg, 2)),
        QStringLiteral("高度 %1  方位 %2°")
            .arg(signedDegrees(report.horizontal.altitudeDeg, 1))
            .arg(report.horizontal.azimuthDeg, 0, 'f', 1),
        QStringLiteral("等級 %1").arg(report.visualMagnitude, 0, 'f', 1),
    };
    // The rise and set line is left out when the date gives no local day.
    if (const std::optional<sky::LocalDay> day = localDay())
        lines << riseTransitSetText(sky::riseTransitSetOf(report.body, *day, place_), zone());
    if (report.body == sky::SolarSystemBody::Moon) {
        const sky::MoonPhase phase = sky::moonPhaseAt(sky->moment);
        // The fraction is rounded to a whole percent: 0.496 shows as 50%.
        lines << QStringLiteral("月齢 %1  輝面 %2%")
                     .arg(phase.ageDays, 0, 'f', 1)
                     .arg(static_cast<int>(std::lround(phase.litFraction * 100.0)));
    }
    return lines.join(QLatin1Char('\n'));
}

QString TonightSky::constellationTonightText(double labelRaDeg, double labelDecDeg) const
{
    if (!on_)
        return {};
    const sky::SkySnapshot* sky = snapshot();
    const std::optional<sky::LocalDay> day = localDay();
    if (!sky || !day)
        return {};
    // The label point stands for the whole constellation, so altitude, rise and set are those of
    // one point.
    const sky::EquatorialJ2000 label{labelRaDeg, labelDecDeg};
    const sky::Horizontal now = sky::horizontalOf(label, sky->orientation, place_);
    // One arg call fills all four markers, so a percent sign in a place name is not read as a
    // marker.
    return QStringLiteral("今夜の空 %1  %2\n高度 %3\n%4")
        .arg(timeText(), placeText(), signedDegrees(now.altitudeDeg, 1),
             riseTransitSetText(sky::riseTransitSetOf(label, *day, place_), zone()));
}

}  // namespace lumivex::session
