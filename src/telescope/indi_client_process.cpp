#include "telescope/indi_client_process.h"

#include <QCoreApplication>
#include <csignal>
#include <variant>

#include "data/console_text.h"
#include "telescope/indi_client/process_limits.h"
#include "telescope/indi_wire.h"

namespace lumivex::telescope {
namespace {

// The most of the child's English problem line shown in a reason.
constexpr qsizetype kProblemLineChars = 120;
// The child's stderr kept while a line has no end yet.
constexpr qsizetype kMaxProblemBytes = 4096;
// How long the GUI thread waits for a killed child to be gone.
constexpr int kKilledChildWaitMs = 50;
// lumivex-indi-client's exit code when an allocation failed.
constexpr int kChildOutOfMemoryExit = 3;

QString outOfMemoryReason()
{
    return QStringLiteral("INDI クライアントがメモリーの上限 %1 MB に達しました")
        .arg(kClientAddressSpaceBytes / (1024 * 1024));
}

}  // namespace

IndiClientProcess::IndiClientProcess(QString program, IndiAddress address, std::uint32_t connectSeconds,
                                     IndiBridgeEvents events)
    : program_(std::move(program)),
      address_(std::move(address)),
      connectSeconds_(connectSeconds),
      events_(std::move(events))
{
    silence_.setSingleShot(true);
    connect(&silence_, &QTimer::timeout, this,
            [this] { fail(QStringLiteral("INDI クライアントが応答しません")); });
}

IndiClientProcess::~IndiClientProcess()
{
    stop();
}

void IndiClientProcess::start()
{
    if (child_ || ended_)
        return;
    child_ = new QProcess(this);
    connect(child_, &QProcess::readyReadStandardOutput, this, &IndiClientProcess::readRecords);
    connect(child_, &QProcess::readyReadStandardError, this, &IndiClientProcess::readProblems);
    connect(child_, &QProcess::finished, this, &IndiClientProcess::onFinished);
    connect(child_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            fail(QStringLiteral("INDI クライアントを起動できません"));
    });
    QStringList arguments{address_.host, QString::number(address_.port), QString::number(connectSeconds_)};
    if (!address_.device.isEmpty())
        arguments << address_.device;
    silence_.start(kSilenceMs);
    child_->start(program_, arguments);
}

void IndiClientProcess::stop()
{
    ended_ = true;
    silence_.stop();
    endChild();
}

void IndiClientProcess::endChild()
{
    if (!child_)
        return;
    QProcess* child = std::exchange(child_, nullptr);
    child->disconnect(this);
    if (child->state() == QProcess::NotRunning) {
        child->deleteLater();
        return;
    }
    // Killed: a killed process is gone at once, and is reaped here so that it
    // never outlives the viewer. One that lingers (stuck in the kernel) is let go
    // without waiting longer; the application keeps it until it has gone.
    child->kill();
    if (child->waitForFinished(kKilledChildWaitMs)) {
        child->deleteLater();
        return;
    }
    child->setParent(QCoreApplication::instance());
    connect(child, &QProcess::finished, child, &QObject::deleteLater);
}

void IndiClientProcess::fail(const QString& reason)
{
    if (ended_)
        return;
    ended_ = true;
    silence_.stop();
    endChild();
    if (events_.lost)
        events_.lost(reason);
}

void IndiClientProcess::sendSwitchOn(const QString& device, const char* property, const char* element)
{
    if (child_ && !ended_)
        child_->write(wire::lineOf({"switch", device.toUtf8(), property, element}));
}

void IndiClientProcess::sendCoordinates(const QString& device, const char* property, double raHours,
                                        double decDeg)
{
    if (child_ && !ended_)
        child_->write(wire::lineOf(
            {"coords", device.toUtf8(), property, wire::numberText(raHours), wire::numberText(decDeg)}));
}

void IndiClientProcess::readRecords()
{
    if (!child_ || ended_)
        return;
    unread_ += child_->readAllStandardOutput();
    silence_.start(kSilenceMs);
    qsizetype from = 0;
    for (qsizetype end = unread_.indexOf('\n'); end >= 0; end = unread_.indexOf('\n', from)) {
        const QByteArray line = unread_.sliced(from, end - from);
        from = end + 1;
        // The child's fault line may follow half a line cut short by the fault.
        if (line.isEmpty())
            continue;
        const std::optional<wire::ChildRecord> record = wire::childRecordOf(line);
        const bool hello = record && std::holds_alternative<wire::Signal>(*record) &&
                           std::get<wire::Signal>(*record) == wire::Signal::Hello;
        // "hello" comes first and once.
        if (!record || hello == greeted_) {
            const bool outOfMemory = unread_.indexOf("\nfault\tmemory\n", from - 1) >= 0;
            fail(outOfMemory ? outOfMemoryReason() : QStringLiteral("INDI クライアントの応答が不正です"));
            return;
        }
        if (const auto* news = std::get_if<PropertyNews>(&*record)) {
            events_.propertyChanged(*news);
        } else {
            switch (std::get<wire::Signal>(*record)) {
            case wire::Signal::Hello: greeted_ = true; break;
            case wire::Signal::Connected: events_.connectAnswered(true); break;
            case wire::Signal::Refused:
                ended_ = true;
                silence_.stop();
                events_.connectAnswered(false);
                return;
            case wire::Signal::Lost: fail({}); return;
            case wire::Signal::Alive: break;
            case wire::Signal::OutOfMemory: fail(outOfMemoryReason()); return;
            }
        }
        if (ended_)
            return;
    }
    unread_.remove(0, from);
    if (unread_.size() >= wire::kMaxLineBytes)
        fail(QStringLiteral("INDI クライアントの応答が不正です"));
}

void IndiClientProcess::readProblems()
{
    if (!child_)
        return;
    // INDI's English lines are kept only to name why the child ended.
    problemUnread_ += child_->readAllStandardError();
    const qsizetype lastEnd = problemUnread_.lastIndexOf('\n');
    if (lastEnd >= 0) {
        const qsizetype start = problemUnread_.lastIndexOf('\n', lastEnd - 1) + 1;
        const QString line = data::consoleSafeText(
            QString::fromUtf8(problemUnread_.sliced(start, lastEnd - start)), kProblemLineChars);
        if (!line.trimmed().isEmpty())
            lastProblemLine_ = line.trimmed();
        problemUnread_.remove(0, lastEnd + 1);
    }
    if (problemUnread_.size() > kMaxProblemBytes)
        problemUnread_.clear();
}

void IndiClientProcess::onFinished(int exitCode, QProcess::ExitStatus status)
{
    if (ended_)
        return;
    // What it wrote last may say why.
    readRecords();
    readProblems();
    fail(exitReason(exitCode, status));
}

QString IndiClientProcess::exitReason(int exitCode, QProcess::ExitStatus status) const
{
    if (status == QProcess::CrashExit) {
        // Qt gives the signal that ended it as the exit code.
        if (exitCode == SIGXCPU)
            return QStringLiteral("INDI クライアントが CPU 時間の上限を超えました");
        return QStringLiteral("INDI クライアントがシグナル %1 で異常終了しました").arg(exitCode);
    }
    if (exitCode == kChildOutOfMemoryExit)
        return outOfMemoryReason();
    QString reason = QStringLiteral("INDI クライアントが終了コード %1 で終了しました").arg(exitCode);
    if (!lastProblemLine_.isEmpty())
        reason += QStringLiteral(": ") + lastProblemLine_;
    return reason;
}

}  // namespace lumivex::telescope
