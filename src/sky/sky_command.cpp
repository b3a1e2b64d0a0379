#include "sky/sky_command.h"

#include <QRegularExpression>
#include <QTimeZone>
#include <cstring>
#include <ostream>

#include "sky/clock_text.h"
#include "sky/coordinate_text.h"
#include "sky/moon_phase.h"
#include "sky/observer_place.h"
#include "sky/rise_transit_set.h"
#include "sky/sky_snapshot.h"

namespace lumivex::sky {
namespace {

constexpr const char* kSkyOption = "--sky";

// Date and time read apart, so the reading never passes through the
// system's zone (where the moment might fall in a daylight-saving gap).
std::optional<std::pair<QDate, QTime>> localDateTimeFromText(const QString& text)
{
    const QStringList parts = text.trimmed().split(QRegularExpression(QStringLiteral("[ T]")));
    if (parts.size() != 2)
        return std::nullopt;
    const QDate date = QDate::fromString(parts[0], QStringLiteral("yyyy-MM-dd"));
    QTime time = QTime::fromString(parts[1], QStringLiteral("HH:mm"));
    if (!time.isValid())
        time = QTime::fromString(parts[1], QStringLiteral("HH:mm:ss"));
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return std::make_pair(date, time);
}

// "35.68,139.77" or a prefectural capital's name.
std::optional<ObserverPlace> placeFromText(const QString& text)
{
    if (std::optional<ObserverPlace> capital = placeAtCapital(text.trimmed(), ObserverPlace{}))
        return capital;
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 2)
        return std::nullopt;
    const std::optional<double> latitudeDeg = latitudeFromText(parts[0]);
    const std::optional<double> longitudeDeg = longitudeFromText(parts[1]);
    if (!latitudeDeg || !longitudeDeg)
        return std::nullopt;
    return ObserverPlace{{}, *latitudeDeg, *longitudeDeg, {}};
}

QString degreesText(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

QString tableRow(const QString& name, const EquatorialJ2000& direction, const Horizontal& horizontal,
                 const RiseTransitSet& events, const QTimeZone& zone, const QString& litFraction)
{
    return QStringList{name,
                       degreesText(direction.raDeg, 4),
                       degreesText(direction.decDeg, 4),
                       degreesText(horizontal.altitudeDeg, 3),
                       degreesText(horizontal.azimuthDeg, 3),
                       clockText(events.riseUtcJd, zone),
                       clockText(events.transitUtcJd, zone),
                       clockText(events.setUtcJd, zone),
                       litFraction}
        .join(QLatin1Char('\t'));
}

}  // namespace

bool asksForSkyTable(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], kSkyOption) == 0)
            return true;
    }
    return false;
}

std::optional<SkyCommandRequest> parseSkyCommand(const QStringList& arguments, const QDateTime& now)
{
    std::optional<QString> when;
    std::optional<QString> placeText;
    std::optional<QString> zoneText;
    for (qsizetype i = 0; i < arguments.size(); i += 2) {
        if (i + 1 >= arguments.size())
            return std::nullopt;
        std::optional<QString>* slot = nullptr;
        if (arguments[i] == QLatin1String(kSkyOption))
            slot = &when;
        else if (arguments[i] == QLatin1String("--place"))
            slot = &placeText;
        else if (arguments[i] == QLatin1String("--timezone"))
            slot = &zoneText;
        if (!slot || *slot)
            return std::nullopt;
        *slot = arguments[i + 1];
    }
    if (!when)
        return std::nullopt;

    SkyCommandRequest request;
    request.place = defaultObserverPlace();
    if (placeText) {
        const std::optional<ObserverPlace> place = placeFromText(*placeText);
        if (!place)
            return std::nullopt;
        request.place.name = place->name;
        request.place.latitudeDeg = place->latitudeDeg;
        request.place.longitudeEastDeg = place->longitudeEastDeg;
    }
    if (zoneText) {
        const QByteArray zoneId = zoneText->trimmed().toUtf8();
        if (!QTimeZone::isTimeZoneIdAvailable(zoneId))
            return std::nullopt;
        request.place.timeZoneId = zoneId;
    }
    const QTimeZone zone(request.place.timeZoneId);
    if (when->trimmed() == QLatin1String("now")) {
        request.localDateTime = now.toTimeZone(zone);
    } else {
        const std::optional<std::pair<QDate, QTime>> local = localDateTimeFromText(*when);
        if (!local)
            return std::nullopt;
        request.localDateTime = QDateTime(local->first, local->second, zone);
    }
    if (!request.localDateTime.isValid() || !skyMomentAt(request.localDateTime))
        return std::nullopt;
    return request;
}

QString skyCommandUsage()
{
    return QStringLiteral(
        "使い方: lumivexmenu --sky \"YYYY-MM-DD HH:MM\"|now [--place 緯度,東経|県庁所在地名] "
        "[--timezone IANAタイムゾーン名]");
}

QString skyTable(const SkyCommandRequest& request, std::span<const ConstellationLabelPoint> constellations)
{
    const QTimeZone zone(request.place.timeZoneId);
    const SkyMoment moment = *skyMomentAt(request.localDateTime);
    const SkySnapshot snapshot = skySnapshotAt(moment, request.place);
    const std::optional<LocalDay> day = localDayOf(request.localDateTime.date(), zone);

    QStringList lines;
    lines << QStringLiteral("名前\t赤経(度)\t赤緯(度)\t高度(度)\t方位(度)\t出\t南中\t入\t輝面比");
    for (const BodyReport& report : snapshot.bodies) {
        const RiseTransitSet events =
            day ? riseTransitSetOf(report.body, *day, request.place) : RiseTransitSet{};
        const QString litFraction = report.body == SolarSystemBody::Moon
                                        ? QString::number(moonPhaseAt(moment).litFraction, 'f', 3)
                                        : QStringLiteral("-");
        lines << tableRow(japaneseNameOf(report.body), report.position.direction, report.horizontal, events,
                          zone, litFraction);
    }
    for (const ConstellationLabelPoint& label : constellations) {
        const Horizontal horizontal = horizontalOf(label.direction, snapshot.orientation, request.place);
        if (horizontal.altitudeDeg <= 0.0)
            continue;
        const RiseTransitSet events =
            day ? riseTransitSetOf(label.direction, *day, request.place) : RiseTransitSet{};
        lines << tableRow(label.japaneseName, label.direction, horizontal, events, zone, QStringLiteral("-"));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

int runSkyCommand(int argc, char* argv[], std::span<const ConstellationLabelPoint> constellations,
                  std::ostream& out, std::ostream& err)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const std::optional<SkyCommandRequest> request =
        parseSkyCommand(arguments, QDateTime::currentDateTimeUtc());
    if (!request) {
        err << skyCommandUsage().toStdString() << '\n';
        return 2;
    }
    out << skyTable(*request, constellations).toStdString();
    out.flush();
    return 0;
}

}  // namespace lumivex::sky
