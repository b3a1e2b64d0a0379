/*
 * Parses the --goto command line and carries out one slew from start to finish. A run resolves the
 * name, checks the hazards, then opens the link and waits in a local event loop while the link's
 * signals drive it: ready, send the target, finished. A single timer limits first the connection
 * and then the slew. Failures end in one line on the error stream and status 1.
 */
#include "telescope/goto_command.h"

#include <QDateTime>
#include <QEventLoop>
#include <QTimer>
#include <cmath>
#include <cstring>

#include "data/console_text.h"
#include "sky/sky_moment.h"
#include "telescope/goto_safety.h"
#include "telescope/telescope_link.h"

namespace lumivex::telescope {
namespace {

constexpr int kFailed = 1;
constexpr qsizetype kQuotedChars = 80;

QString quoted(const QString& text)
{
    return QStringLiteral("「%1」").arg(data::consoleSafeText(text, kQuotedChars));
}

GoToParse refused(QString problem)
{
    return GoToParse{std::nullopt, std::move(problem)};
}

int failed(QTextStream& err, const QString& line)
{
    // Qt::endl also flushes, so the line is out before the program exits.
    err << "lumivexmenu: " << data::consoleSafeText(line) << Qt::endl;
    return kFailed;
}

}  // namespace

bool asksForGoTo(int argc, char* argv[])
{
    // Starts at 1 to skip the program name, and takes exact matches only.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--goto") == 0)
            return true;
    }
    return false;
}

QString goToCommandUsage()
{
    return QStringLiteral("lumivexmenu --goto 名前 --indi ホスト:ポート [--indi-device 装置名] [--force]");
}

GoToParse parseGoToCommand(const QStringList& arguments)
{
    // An empty optional means the option has not been seen, which is how repeated and missing
    // options are detected.
    std::optional<QString> name;
    std::optional<QString> indi;
    std::optional<QString> device;
    bool force = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& option = arguments[i];
        if (option == QLatin1String("--force")) {
            if (force)
                return refused(QStringLiteral("--force が二度あります"));
            force = true;
            continue;
        }
        // Points at the variable the option fills, so the checks for repeats and missing values
        // are written once for all three.
        std::optional<QString>* slot = option == QLatin1String("--goto")          ? &name
                                       : option == QLatin1String("--indi")        ? &indi
                                       : option == QLatin1String("--indi-device") ? &device
                                                                                  : nullptr;
        if (!slot)
            return refused(QStringLiteral("知らない引数です: %1（--goto と一緒に使えるのは --indi、"
                                          "--indi-device、--force）")
                               .arg(quoted(option)));
        if (*slot)
            return refused(QStringLiteral("%1 が二度あります").arg(option));
        if (i + 1 >= arguments.size() || arguments[i + 1].trimmed().isEmpty())
            return refused(QStringLiteral("%1 の後に値がありません").arg(option));
        *slot = arguments[++i];
    }
    if (!name)
        return refused(QStringLiteral("--goto で目標の名前を指定してください"));
    if (!indi)
        return refused(QStringLiteral("--indi で INDI サーバーを「ホスト:ポート」で指定してください"));
    std::variant<IndiAddress, QString> address = indiAddressFromText(*indi);
    // The variant holds either an address or the text of what is wrong with it.
    if (const QString* problem = std::get_if<QString>(&address))
        return refused(QStringLiteral("--indi の%1").arg(*problem));
    GoToRequest request{name->trimmed(), std::get<IndiAddress>(address), force};
    // An explicit --indi-device replaces whatever device the parsed address holds.
    if (device)
        request.address.device = device->trimmed();
    return GoToParse{request, {}};
}

QString raText(double raDeg)
{
    // Adding a day before the remainder lifts slightly negative angles into range. Rounding to
    // tenths comes before the split, so the seconds never show as 60.0: 83.822° is 20117.28 s,
    // rounded to 20117.3, giving 05h35m17.3s.
    const double totalSeconds = std::round(std::fmod(raDeg / 15.0 * 3600.0 + 86400.0, 86400.0) * 10.0) / 10.0;
    // Rounding can reach a full day: 359.9999° becomes 86400.0 s, and the remainder turns hour 24
    // into 00.
    const int hours = static_cast<int>(totalSeconds / 3600.0) % 24;
    const int minutes = static_cast<int>(std::fmod(totalSeconds, 3600.0) / 60.0);
    const double seconds = std::fmod(totalSeconds, 60.0);
    return QStringLiteral("%1h%2m%3s")
        .arg(hours, 2, 10, QLatin1Char('0'))
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(seconds, 4, 'f', 1, QLatin1Char('0'));
}

QString decText(double decDeg)
{
    // The magnitude is rounded to whole arcseconds before the split: -5.391° is 19407.6″, rounded
    // to 19408, giving -05°23′28″.
    const double totalSeconds = std::round(std::fabs(decDeg) * 3600.0);
    const int degrees = static_cast<int>(totalSeconds / 3600.0);
    const int minutes = static_cast<int>(std::fmod(totalSeconds, 3600.0) / 60.0);
    const int seconds = static_cast<int>(std::fmod(totalSeconds, 60.0));
    // The sign comes from the angle itself, since the degrees lose it for -0.5°, shown as
    // -00°30′00″.
    return QStringLiteral("%1%2°%3′%4″")
        .arg(decDeg < 0.0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(degrees, 2, 10, QLatin1Char('0'))
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(seconds, 2, 10, QLatin1Char('0'));
}

int runGoTo(const GoToRequest& request, const NameLookup& lookup, const sky::ObserverPlace& place,
            QTextStream& out, QTextStream& err, const GoToWaits& waits)
{
    const std::optional<NamedTarget> target = lookup(request.name);
    // The name, the time and the hazards are all settled before the link is created, so a refusal
    // here sends nothing to the server.
    if (!target)
        return failed(err, QStringLiteral("知らない名前です: %1").arg(quoted(request.name)));
    const std::optional<sky::SkyMoment> moment = sky::skyMomentAt(QDateTime::currentDateTimeUtc());
    if (!moment)
        return failed(err, QStringLiteral("現在の時刻が計算できません"));
    const QStringList hazards = goToHazards(target->j2000, *moment, place);
    if (!hazards.isEmpty() && !request.force)
        return failed(err, QStringLiteral("%1: %2。それでも向けるには --force を付けてください")
                               .arg(target->displayName, hazards.join(QStringLiteral("、"))));

    TelescopeLink link(request.address);
    link.setDeviceWaitMs(waits.readyMs / 2);
    // Locals are destroyed in reverse order, so the loop goes before the link. As the loop is the
    // context of the connections, they are dropped before the link's destructor runs.
    QEventLoop loop;
    QString failure;
    bool sent = false;
    bool arrived = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    // Keeps the first reason given, so a later timeout or disconnect cannot overwrite it, and
    // records none after arrival.
    const auto giveUp = [&](const QString& why) {
        if (failure.isEmpty() && !arrived)
            failure = why;
        loop.quit();
    };
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        giveUp(sent ? QStringLiteral("導入が時間内に終わりませんでした")
                    : QStringLiteral("サーバー %1:%2 の望遠鏡が時間内に応答しませんでした")
                          .arg(request.address.host)
                          .arg(request.address.port));
    });
    QObject::connect(&link, &TelescopeLink::statusChanged, &loop, [&](const TelescopeStatus& status) {
        // Before the target is sent, any problem ends the run; afterwards only a disconnected link
        // does, and other problems leave the slew to finish or time out.
        if (!status.problem.isEmpty() && (!sent || status.state == TelescopeState::Disconnected)) {
            giveUp(status.problem);
            return;
        }
        // The sent flag keeps later status changes from sending the target again. Once it is sent,
        // the same timer is restarted with the slew's own limit.
        if (!sent && link.isReady()) {
            sent = link.goTo(target->j2000);
            if (!sent)
                giveUp(QStringLiteral("望遠鏡に目標を送れませんでした"));
            else
                deadline.start(waits.slewMs);
        }
    });
    QObject::connect(&link, &TelescopeLink::slewFinished, &loop, [&](bool done) {
        // Set before giveUp is called, because giveUp reads it to decide whether a reason is
        // recorded.
        arrived = done;
        if (!done)
            giveUp(link.status().problem.isEmpty() ? QStringLiteral("導入が止まりました")
                                                   : link.status().problem);
        loop.quit();
    });
    // The handlers are connected and the deadline is running before the connection starts, so the
    // ready limit covers connecting too.
    deadline.start(waits.readyMs);
    link.connectToServer();
    loop.exec();
    if (!arrived)
        return failed(err, failure);
    // These are read back from the link and not copied from the target; a position it cannot give
    // simply has no line.
    const std::optional<sky::EquatorialJ2000> j2000 = link.pointingJ2000();
    const std::optional<sky::ApparentOfDate> ofDate = link.pointingOfDate();
    out << target->displayName << Qt::endl;
    if (j2000)
        out << QStringLiteral("J2000\t赤経 %1\t赤緯 %2\t(%3°, %4°)")
                   .arg(raText(j2000->raDeg), decText(j2000->decDeg), QString::number(j2000->raDeg, 'f', 5),
                        QString::number(j2000->decDeg, 'f', 5))
            << Qt::endl;
    if (ofDate)
        out << QStringLiteral("視位置\t赤経 %1\t赤緯 %2\t(%3°, %4°)")
                   .arg(raText(ofDate->raDeg), decText(ofDate->decDeg),
                        QString::number(ofDate->raDeg, 'f', 5), QString::number(ofDate->decDeg, 'f', 5))
            << Qt::endl;
    return 0;
}

}  // namespace lumivex::telescope
