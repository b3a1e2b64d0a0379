/*
 * Turns the optional texts into an observer place, a start flag and a list of warnings. The place
 * is built in layers: the default, then a named capital, then a coordinate pair, then a time zone.
 * The order matters, because later steps overwrite fields set by earlier ones and the warnings
 * quote the fallback in force at that point. A rejected value adds a warning and reading goes on.
 */
#include "sky/sky_settings.h"

#include "data/console_text.h"
#include "sky/coordinate_text.h"
#include "sky/observer_place.h"
#include "sky/time_zone_name.h"

namespace lumivex::sky {
namespace {

// An echoed value is at most this long: enough to recognise it, and the
// line stays one line whatever the file holds.
constexpr qsizetype kEchoedValueChars = 80;

// The strings are substituted in a single pass, so a value that contains %4 is not filled in with
// the fallback.
QString badValueLine(const QString& key, const QString& value, const QString& expected, const QString& used)
{
    return QStringLiteral("conf.txt の %1 の値「%2」は使えません（%3）。%4 を使います。")
        .arg(key, data::consoleSafeText(value, kEchoedValueChars), expected, used);
}

}  // namespace

SkySettings skySettingsFrom(const SkySettingsText& text, const QTimeZone& systemZone)
{
    SkySettings settings;
    settings.place = defaultObserverPlace();

    // A blank place counts as absent and gives no warning.
    if (text.place && !text.place->trimmed().isEmpty()) {
        if (std::optional<ObserverPlace> capital = placeAtCapital(text.place->trimmed(), settings.place)) {
            settings.place = std::move(*capital);
        } else {
            // The place is still the default here, so its name is the one reported as used.
            settings.warnings << badValueLine(QStringLiteral("place"), *text.place,
                                              QStringLiteral("都道府県庁所在地の名前、例: 札幌"),
                                              settings.place.name);
        }
    }

    // A position is taken only whole: with either half missing or bad, both
    // come from the place.
    const QString placePosition = QStringLiteral("%1 の位置（緯度 %2、経度 %3）")
                                      .arg(settings.place.name)
                                      .arg(settings.place.latitudeDeg, 0, 'f', 4)
                                      .arg(settings.place.longitudeEastDeg, 0, 'f', 4);
    std::optional<double> latitudeDeg;
    std::optional<double> longitudeDeg;
    // Absent and unreadable text both leave the number empty; the check on text.latitude further
    // down tells them apart.
    if (text.latitude) {
        latitudeDeg = latitudeFromText(*text.latitude);
        if (!latitudeDeg)
            settings.warnings << badValueLine(QStringLiteral("latitude"), *text.latitude,
                                              QStringLiteral("-90 から 90 までの度数"), placePosition);
    }
    if (text.longitude) {
        longitudeDeg = longitudeFromText(*text.longitude);
        if (!longitudeDeg)
            settings.warnings << badValueLine(QStringLiteral("longitude"), *text.longitude,
                                              QStringLiteral("-180 から 180 までの度数、東経が正"),
                                              placePosition);
    }
    const QTimeZone systemOrTokyo =
        systemZone.isValid() ? systemZone : QTimeZone(QByteArray(kJapanTimeZoneId));
    // The capital's name and zone need not fit these coordinates, so both are replaced along with
    // the position.
    if (latitudeDeg && longitudeDeg) {
        settings.place.name.clear();
        settings.place.latitudeDeg = *latitudeDeg;
        settings.place.longitudeEastDeg = *longitudeDeg;
        settings.place.timeZoneId = systemOrTokyo.id();
    } else if (text.latitude.has_value() != text.longitude.has_value() && (latitudeDeg || longitudeDeg)) {
        // Reached when one key is present and readable and the other is absent: latitude 43.06
        // alone makes longitude the missing one. With both present and one bad, the warning above
        // already covers it.
        const QString missing = latitudeDeg ? QStringLiteral("longitude") : QStringLiteral("latitude");
        settings.warnings
            << QStringLiteral("conf.txt に %1 がありません。%2 を使います。").arg(missing, placePosition);
    }

    // Kept for the warning, which names the zone that stays in force when timezone is unusable.
    const QByteArray placeZone = settings.place.timeZoneId;
    if (text.timezone) {
        if (const std::optional<QTimeZone> zone = timeZoneNamed(*text.timezone))
            settings.place.timeZoneId = zone->id();
        else
            settings.warnings << badValueLine(QStringLiteral("timezone"), *text.timezone,
                                              QStringLiteral("IANA のタイムゾーン名、例: Asia/Tokyo"),
                                              QString::fromUtf8(placeZone));
    }

    if (text.sky) {
        // The match is case-sensitive, so "Now" gets a warning, while a blank value is passed
        // over.
        const QString value = text.sky->trimmed();
        if (value == QLatin1String("now"))
            settings.startWithTonightsSky = true;
        else if (!value.isEmpty())
            settings.warnings << badValueLine(QStringLiteral("sky"), *text.sky,
                                              QStringLiteral("now だけを受け付けます"),
                                              QStringLiteral("星図（今夜の空なし）"));
    }
    return settings;
}

}  // namespace lumivex::sky
