/*
 * Turns a TonightList into Japanese text: the night's facts as label and value pairs, a title, and
 * a row of cells per object. Times pass through one clock helper that applies the list's zone, so
 * facts and rows agree. The tab-separated table is built from the same facts, titles and cells
 * that callers can also take singly. Cells match their titles by position alone, so the two orders
 * must change together.
 */
#include "session/tonight_text.h"

#include <cmath>

#include "sky/clock_text.h"
#include "sky/compass_point.h"

namespace lumivex::session {
namespace {

QString clockOf(const std::optional<double>& utcJd, const TonightList& list)
{
    // A missing time is passed on as it is, so what stands in for an event that does not happen is
    // decided by sky::clockText.
    return sky::clockText(utcJd, list.zone);
}

QString hoursText(double days)
{
    // Rounds to whole minutes before splitting, so the minutes part never reads 60: 0.0414 days is
    // 59.6 minutes, becomes 60 and prints as 1時間00分.
    const long minutes = std::lround(days * 24.0 * 60.0);
    return QStringLiteral("%1時間%2分").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString spanText(const sky::TimeSpan& span, const TonightList& list)
{
    return QStringLiteral("%1〜%2").arg(clockOf(span.startUtcJd, list), clockOf(span.endUtcJd, list));
}

// Empty for a night with full astronomical darkness, which nightFactLines takes as no note to add.
QString darknessNote(sky::Darkness darkness)
{
    switch (darkness) {
    case sky::Darkness::Astronomical: return {};
    case sky::Darkness::Nautical:
        return QStringLiteral("天文薄明が終わらず、完全には暗くなりません（航海薄明まで）");
    case sky::Darkness::Civil: return QStringLiteral("天文薄明が終わらず、航海薄明の暗さまでしかなりません");
    case sky::Darkness::Twilight: return QStringLiteral("天文薄明が終わらず、一晩中明るい薄明です");
    case sky::Darkness::SunUp: return QStringLiteral("太陽が沈みません（白夜）");
    }
    return {};
}

}  // namespace

std::vector<std::pair<QString, QString>> nightFactLines(const TonightList& list)
{
    const sky::NightFacts& f = list.facts;
    std::vector<std::pair<QString, QString>> lines{
        {QStringLiteral("日の入り"), clockOf(f.sunsetUtcJd, list)},
        {QStringLiteral("常用薄明の終わり"), clockOf(f.civilDuskUtcJd, list)},
        {QStringLiteral("航海薄明の終わり"), clockOf(f.nauticalDuskUtcJd, list)},
        {QStringLiteral("天文薄明の終わり"), clockOf(f.astronomicalDuskUtcJd, list)},
        {QStringLiteral("天文薄明の始まり"), clockOf(f.astronomicalDawnUtcJd, list)},
        {QStringLiteral("日の出"), clockOf(f.sunriseUtcJd, list)},
        {QStringLiteral("月の出"), clockOf(f.moonriseUtcJd, list)},
        {QStringLiteral("月の入り"), clockOf(f.moonsetUtcJd, list)},
        {QStringLiteral("月齢"), QString::number(f.moon.ageDays, 'f', 1)},
        {QStringLiteral("月の輝面"), QStringLiteral("%1%").arg(std::lround(f.moon.litFraction * 100.0))},
        {QStringLiteral("暗い時間"),
         spanText(f.dark, list) + QStringLiteral("（%1）").arg(hoursText(f.dark.lengthDays()))},
    };
    QStringList moonless;
    double moonlessDays = 0.0;
    // The darkness may come in several spans; they are listed one after another but summed before
    // rounding, so 1.5 and 2 hours end in one total, 3時間30分.
    for (const sky::TimeSpan& span : f.darkWithoutMoon) {
        moonless << spanText(span, list);
        moonlessDays += span.lengthDays();
    }
    // Stays in the list with なし when there is no span, so twelve lines are always there and only
    // the note below makes a thirteenth.
    lines.emplace_back(QStringLiteral("月のない暗い時間"),
                       moonless.isEmpty() ? QStringLiteral("なし")
                                          : moonless.join(QStringLiteral("、")) +
                                                QStringLiteral("（%1）").arg(hoursText(moonlessDays)));
    if (const QString note = darknessNote(f.darkness); !note.isEmpty())
        lines.emplace_back(QStringLiteral("注意"), note);
    return lines;
}

QString nightTitle(const TonightList& list)
{
    // A place without a name shows its bare coordinates, with no brackets around them.
    const QString where = list.place.name.isEmpty() ? QStringLiteral("%1, %2")
                                                          .arg(list.place.latitudeDeg, 0, 'f', 2)
                                                          .arg(list.place.longitudeEastDeg, 0, 'f', 2)
                                                    : QStringLiteral("%1（%2, %3）")
                                                          .arg(list.place.name)
                                                          .arg(list.place.latitudeDeg, 0, 'f', 2)
                                                          .arg(list.place.longitudeEastDeg, 0, 'f', 2);
    return QStringLiteral("%1 の夜 %2 %3")
        .arg(list.evening.toString(QStringLiteral("yyyy-MM-dd")), where, QString::fromUtf8(list.zone.id()));
}

QStringList tonightColumnTitles()
{
    return {QStringLiteral("名前"),   QStringLiteral("種類"),     QStringLiteral("等級"),
            QStringLiteral("見ごろ"), QStringLiteral("高度(度)"), QStringLiteral("方位"),
            QStringLiteral("出"),     QStringLiteral("入")};
}

QStringList tonightRowCells(const TonightList& list, const TonightRow& row, const TonightFilter& filter)
{
    // The best moment depends on the filter as well as the row; when there is none, the time,
    // altitude and compass point all show a dash.
    const std::optional<sky::BestMoment> best = bestMomentOf(row, filter);
    const sky::RiseTransitSet& events = row.pass.events;
    // An object above the horizon all day neither rises nor sets, so both cells say 沈まない; every
    // other outcome goes by the event times themselves.
    const QString rise = events.outcome == sky::DayOutcome::AboveAllDay ? QStringLiteral("沈まない")
                                                                        : clockOf(events.riseUtcJd, list);
    const QString set = events.outcome == sky::DayOutcome::AboveAllDay ? QStringLiteral("沈まない")
                                                                       : clockOf(events.setUtcJd, list);
    return {row.name,
            row.kindText,
            row.magnitude ? QString::number(*row.magnitude, 'f', 1) : QStringLiteral("-"),
            best ? clockOf(best->utcJd, list) : QStringLiteral("-"),
            best ? QString::number(best->horizontal.altitudeDeg, 'f', 0) : QStringLiteral("-"),
            best ? sky::compassPointOf(best->horizontal.azimuthDeg) : QStringLiteral("-"),
            rise,
            set};
}

QString tonightTable(const TonightList& list, const TonightFilter& filter)
{
    QStringList lines{QStringLiteral("項目\t値")};
    for (const auto& [label, value] : nightFactLines(list))
        lines << label + QLatin1Char('\t') + value;
    lines << QString();
    lines << tonightColumnTitles().join(QLatin1Char('\t'));
    // filteredRows gives indexes into list.rows, and the same filter goes on to the cells, so the
    // choice of rows and their best moments follow the same conditions.
    for (const std::size_t i : filteredRows(list, filter))
        lines << tonightRowCells(list, list.rows[i], filter).join(QLatin1Char('\t'));
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

}  // namespace lumivex::session
