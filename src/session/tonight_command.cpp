/*
 * Runs the command that prints one night's table. The arguments are rewritten into the --sky form
 * and handed to that parser, so place and zone follow one set of rules; the request then goes to
 * tonightListOf and its list to the output stream. A refusal travels as text in the parse result,
 * with no request beside it, and ends as one line on the error stream and status 2.
 */
#include "session/tonight_command.h"

#include <QTimeZone>
#include <cstring>
#include <ostream>

#include "data/console_text.h"
#include "session/tonight_text.h"

namespace lumivex::session {
namespace {

constexpr const char* kTonightOption = "--tonight";
constexpr qsizetype kQuotedArgumentChars = 80;

QString quoted(const QString& argument)
{
    return QStringLiteral("「%1」").arg(data::consoleSafeText(argument, kQuotedArgumentChars));
}

TonightCommandParse refused(QString problem)
{
    return TonightCommandParse{std::nullopt, std::move(problem)};
}

}  // namespace

bool asksForTonightTable(int argc, char* argv[])
{
    // Index 0 is the program name. The match is exact, so --tonight=2026-12-16 does not count.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], kTonightOption) == 0)
            return true;
    }
    return false;
}

TonightCommandParse parseTonightCommand(const QStringList& arguments)
{
    // The place and the zone are read as --sky reads them: the date goes in
    // as that evening's 21:00 and every other argument as it is.
    QStringList asSky;
    std::optional<QDate> evening;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String(kTonightOption)) {
            if (evening)
                return refused(QStringLiteral("--tonight が二度あります"));
            if (i + 1 >= arguments.size() || arguments[i + 1].trimmed().isEmpty())
                return refused(QStringLiteral("--tonight の後に日付がありません"));
            // Stepping i here consumes the date, so the loop does not meet it again as an argument
            // of its own.
            const QString text = arguments[++i].trimmed();
            const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
            if (!date.isValid())
                return refused(
                    QStringLiteral("--tonight の%1は日付ではありません（YYYY-MM-DD、例: 2026-12-16）")
                        .arg(quoted(text)));
            evening = date;
            // The 21:00 is literal text in the format: 2026-12-16 becomes 2026-12-16 21:00.
            asSky << QStringLiteral("--sky") << date.toString(QStringLiteral("yyyy-MM-dd 21:00"));
            continue;
        }
        if (argument == QLatin1String("--sky"))
            return refused(QStringLiteral("--tonight と --sky は一緒に使えません"));
        if (argument.startsWith(QLatin1Char('-')) && argument != QLatin1String("--place") &&
            argument != QLatin1String("--timezone"))
            return refused(
                QStringLiteral(
                    "知らないオプションです: %1（--tonight と一緒に使えるのは --place と --timezone）")
                    .arg(quoted(argument)));
        asSky << argument;
    }
    if (!evening)
        return refused(QStringLiteral("--tonight で日付を指定してください"));
    const sky::SkyCommandParse parsed = sky::parseSkyCommand(asSky, QDateTime::currentDateTimeUtc());
    // The user typed --tonight, not --sky, so the message is put back in those terms. replace
    // edits in place, hence the copy of the const result.
    if (!parsed.request)
        return refused(QString(parsed.problem).replace(QStringLiteral("--sky"), QStringLiteral("--tonight")));
    return TonightCommandParse{TonightCommandRequest{*evening, parsed.request->place}, {}};
}

QString tonightCommandUsage()
{
    return QStringLiteral(
        "lumivexmenu --tonight YYYY-MM-DD [--place 緯度,東経|県庁所在地名] [--timezone IANAタイムゾーン名]");
}

int runTonightCommand(int argc, char* argv[], const StarMagnitudeLookup& starMagnitude, std::ostream& out,
                      std::ostream& err)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const TonightCommandParse parsed = parseTonightCommand(arguments);
    QTimeZone zone = parsed.request ? QTimeZone(parsed.request->place.timeZoneId) : QTimeZone();
    // An id that names no zone falls back to the system's, as in TonightSky::zone().
    if (!zone.isValid())
        zone = QTimeZone::systemTimeZone();
    const std::optional<TonightList> list =
        parsed.request ? tonightListOf(parsed.request->evening, parsed.request->place, zone,
                                       data::NameIndex::everyName(), starMagnitude)
                       : std::nullopt;
    // Two failures meet here: arguments that were refused, and a good request whose night has no
    // facts. Neither writes anything to out.
    if (!list) {
        err << "lumivexmenu: "
            << (parsed.request ? QStringLiteral("この日付の夜は計算できません") : parsed.problem)
                   .toStdString()
            << '\n';
        return 2;
    }
    // The default filter keeps every kind, sets the altitude floor at 30° and sorts by best time.
    out << tonightTable(*list, TonightFilter{}).toStdString();
    out.flush();
    return 0;
}

}  // namespace lumivex::session
