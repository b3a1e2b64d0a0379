/*
 * Answers the --sky command line with a tab-separated table of where the bodies and the
 * constellations above the horizon stand, and when they rise, transit and set on that local date.
 * runSkyCommand drives it: parseSkyCommand returns either a request or a problem, and only a
 * request goes on to skyTable, which relies on the checks made while parsing. The table goes to
 * one stream, problems and notes to the other.
 */
#include "sky/sky_command.h"

#include <QTimeZone>
#include <cstring>
#include <ostream>
#include <variant>

#include "data/console_text.h"

#include "sky/clock_text.h"
#include "sky/coordinate_text.h"
#include "sky/local_date_time_text.h"
#include "sky/moon_phase.h"
#include "sky/observer_place.h"
#include "sky/rise_transit_set.h"
#include "sky/sky_snapshot.h"
#include "sky/time_zone_name.h"

namespace lumivex::sky {
namespace {

constexpr const char* kSkyOption = "--sky";
constexpr const char* kPlaceOption = "--place";
constexpr const char* kZoneOption = "--timezone";

// An argument quoted in a message is cleaned for the terminal and kept short.
constexpr qsizetype kQuotedArgumentChars = 80;

// The 「」 marks come with the result, so the message templates add none of their own.
QString quoted(const QString& argument)
{
    return QStringLiteral("「%1」").arg(data::consoleSafeText(argument, kQuotedArgumentChars));
}

// The empty request is what marks a failure; runSkyCommand tests that, not the problem's text.
SkyCommandParse refused(QString problem)
{
    return SkyCommandParse{std::nullopt, std::move(problem), {}};
}

// "35.68,139.77" or a prefectural capital's name; otherwise what is wrong.
std::variant<ObserverPlace, QString> placeFromText(const QString& text)
{
    // Names are tried before coordinates. The lookup needs an exact match, so spaces around 札幌 are
    // trimmed, but 札幌市 is not found.
    if (std::optional<ObserverPlace> capital = placeAtCapital(text.trimmed(), ObserverPlace{}))
        return *capital;
    const QString option = QLatin1String(kPlaceOption);
    const QStringList parts = text.split(QLatin1Char(','));
    // "35.68,139.77" gives two parts; "35.68" gives one and "35,68,139" three, and both are
    // refused.
    if (parts.size() != 2)
        return QStringLiteral(
                   "%1 の%2は県庁所在地名でも「緯度,東経」でもありません（例: 札幌、35.68,139.77）")
            .arg(option, quoted(text));
    const std::optional<double> latitudeDeg = latitudeFromText(parts[0]);
    if (!latitudeDeg)
        return QStringLiteral("%1 の緯度%2は使えません（-90 から 90 までの度数）")
            .arg(option, quoted(parts[0]));
    const std::optional<double> longitudeDeg = longitudeFromText(parts[1]);
    if (!longitudeDeg)
        return QStringLiteral("%1 の東経%2は使えません（-180 から 180 までの度数、西経は負）")
            .arg(option, quoted(parts[1]));
    // Bare coordinates carry no name and no zone, so both stay empty for the caller to deal with.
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

// Compares whole arguments, so "--sky=now" does not count. It starts at 1 to skip the program's
// own name.
bool asksForSkyTable(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], kSkyOption) == 0)
            return true;
    }
    return false;
}

SkyCommandParse parseSkyCommand(const QStringList& arguments, const QDateTime& now)
{
    std::optional<QString> when;
    std::optional<QString> placeText;
    std::optional<QString> zoneText;
    // Options sit at even indexes and their values at odd ones: in "--sky now --place 札幌", i = 0
    // fills when and i = 2 fills placeText. A value is never tested as an option, so one that
    // starts with a minus sign, such as a southern latitude, gets through.
    for (qsizetype i = 0; i < arguments.size(); i += 2) {
        const QString& option = arguments[i];
        std::optional<QString>* slot = option == QLatin1String(kSkyOption)     ? &when
                                       : option == QLatin1String(kPlaceOption) ? &placeText
                                       : option == QLatin1String(kZoneOption)  ? &zoneText
                                                                               : nullptr;
        if (!slot && option.startsWith(QLatin1Char('-')))
            return refused(
                QStringLiteral("知らないオプションです: %1（--sky と一緒に使えるのは --place と --timezone）")
                    .arg(quoted(option)));
        if (!slot)
            return refused(
                QStringLiteral(
                    "余分な引数です: %1（値の前には --sky、--place、--timezone のどれかが要ります）")
                    .arg(quoted(option)));
        // Both null cases have returned by now, so slot can be dereferenced. A filled slot means a
        // repeated option, as blank values are never stored.
        if (*slot)
            return refused(QStringLiteral("%1 が二度あります").arg(option));
        // The bounds test must come first: in "--sky now --place", i is 2 and i + 1 equals the
        // size, so there is no element to read.
        if (i + 1 >= arguments.size() || arguments[i + 1].trimmed().isEmpty())
            return refused(QStringLiteral("%1 の後に値がありません").arg(option));
        *slot = arguments[i + 1];
    }
    if (!when)
        return refused(QStringLiteral("--sky で日時を指定してください"));

    SkyCommandRequest request;
    request.place = defaultObserverPlace();
    if (placeText) {
        const std::variant<ObserverPlace, QString> place = placeFromText(*placeText);
        if (const QString* problem = std::get_if<QString>(&place))
            return refused(*problem);
        const ObserverPlace& chosen = std::get<ObserverPlace>(place);
        // The zone is left out on purpose of this copy: for coordinates it is empty, and the
        // default Asia/Tokyo has to survive. The name is copied even when empty, or 東京 would stay
        // attached to another position.
        request.place.name = chosen.name;
        request.place.latitudeDeg = chosen.latitudeDeg;
        request.place.longitudeEastDeg = chosen.longitudeEastDeg;
    }
    if (zoneText) {
        const std::optional<QTimeZone> named = timeZoneNamed(*zoneText);
        if (!named)
            return refused(
                QStringLiteral(
                    "--timezone の%1は知らないタイムゾーンです（IANA の名前、例: Asia/Tokyo、Etc/UTC）")
                    .arg(quoted(*zoneText)));
        request.place.timeZoneId = named->id();
    }
    // The zone has to be settled before the time is read, because the typed text is local: 21:00
    // is 12:00 UTC in Asia/Tokyo but 21:00 UTC in Etc/UTC.
    const QTimeZone zone(request.place.timeZoneId);
    QString note;
    if (when->trimmed() == QLatin1String("now")) {
        // The instant stays the same but its date becomes the local one, which picks the day for
        // rise and set: 16:00 UTC is already 01:00 the next day in Tokyo.
        request.localDateTime = now.toTimeZone(zone);
    } else {
        const LocalDateTimeRead local = localDateTimeFromText(*when, zone);
        if (!local.dateTime)
            return refused(QStringLiteral("--sky の%1: %2").arg(quoted(*when), local.problem));
        request.localDateTime = *local.dateTime;
        note = local.note;
    }
    // skyTable dereferences skyMomentAt for this same time without a test, so each request, "now"
    // included, must pass here first.
    const std::optional<SkyMoment> moment = skyMomentAt(request.localDateTime);
    if (!moment || !ephemeridesCover(*moment))
        return refused(QStringLiteral("--sky の%1の空は計算できません（%2）")
                           .arg(quoted(*when), outsideEphemeridesText()));
    return SkyCommandParse{request, {}, note};
}

QString skyCommandUsage()
{
    return QStringLiteral(
        "lumivexmenu --sky \"YYYY-MM-DD HH:MM\"|now [--place 緯度,東経|県庁所在地名] "
        "[--timezone IANAタイムゾーン名]");
}

QString skyTable(const SkyCommandRequest& request, std::span<const ConstellationLabelPoint> constellations)
{
    const QTimeZone zone(request.place.timeZoneId);
    const SkyMoment moment = *skyMomentAt(request.localDateTime);
    const SkySnapshot snapshot = skySnapshotAt(moment, request.place);
    // Midnight to midnight in the place's zone, so the listed events can lie before the requested
    // moment.
    const std::optional<LocalDay> day = localDayOf(request.localDateTime.date(), zone);

    QStringList lines;
    // These nine headings follow the order of the fields in tableRow; a new column has to be added
    // in both.
    lines << QStringLiteral("名前\t赤経(度)\t赤緯(度)\t高度(度)\t方位(度)\t出\t南中\t入\t輝面比");
    for (const BodyReport& report : snapshot.bodies) {
        // Without a local day the row is still printed, with its events absent.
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
        // Bodies are listed at any altitude, constellations only above the geometric horizon.
        // Skipping here also saves the search over the day, about 144 ten-minute steps for 24
        // hours.
        if (horizontal.altitudeDeg <= 0.0)
            continue;
        const RiseTransitSet events =
            day ? riseTransitSetOf(label.direction, *day, request.place) : RiseTransitSet{};
        lines << tableRow(label.japaneseName, label.direction, horizontal, events, zone, QStringLiteral("-"));
    }
    // join puts newlines only between lines, so the last one is added here.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// Returns 2 for a refused command, with nothing written to out, and 0 once the table is written; a
// note does not change the result.
int runSkyCommand(int argc, char* argv[], std::span<const ConstellationLabelPoint> constellations,
                  std::ostream& out, std::ostream& err)
{
    QStringList arguments;
    // Leaving out argv[0] puts the first option at index 0, as the pairwise reading in
    // parseSkyCommand needs.
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const SkyCommandParse parsed = parseSkyCommand(arguments, QDateTime::currentDateTimeUtc());
    if (!parsed.request) {
        err << "lumivexmenu: " << parsed.problem.toStdString() << '\n';
        return 2;
    }
    if (!parsed.note.isEmpty())
        err << "lumivexmenu: " << parsed.note.toStdString() << '\n';
    out << skyTable(*parsed.request, constellations).toStdString();
    out.flush();
    return 0;
}

}  // namespace lumivex::sky
