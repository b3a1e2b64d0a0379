/*
 * Fronts a transport that comes from a separately loaded network module, passing its events on as
 * Qt signals and its state through the getters. start() cancels the request before it, loads the
 * transport if there is none yet and hands it the plan; when loading fails, it reports that itself
 * from the event loop. While there is no transport, the getters answer from failingToLoad_ or with
 * empty defaults.
 */
#include "info/streaming_description.h"

#include <QTextStream>
#include <QTimer>

#include "info/network_module.h"
#include "info/safe_text.h"

namespace lumivex::info {

StreamingDescription::StreamingDescription(QObject* parent) : QObject(parent) {}

StreamingDescription::~StreamingDescription() = default;

QString StreamingDescription::cutOffMark()
{
    return QStringLiteral("（途中で切れました）");
}

// A failed load leaves transport_ null, so the next call asks the module again.
bool StreamingDescription::loadTransport(QString& problem)
{
    if (transport_)
        return true;
    const auto makeTransport =
        networkModule().loadEntry<MakeDescriptionTransportEntry>(kMakeDescriptionTransportEntryName, problem);
    if (!makeTransport)
        return false;
    const DescriptionStreamEvents events{
        [this](const QString& piece, const QString& textSoFar) { emit textAppended(piece, textSoFar); },
        [this](const QString& text) { emit finished(text); },
        [this](const QString& failure) { emit failed(failure); },
        [this](const QString& textSoFar, const QString& failure) { emit cutOff(textSoFar, failure); }};
    transport_.reset(makeTransport(&events));
    return true;
}

void StreamingDescription::prepare()
{
    QString problem;
    loadTransport(problem);
}

void StreamingDescription::start(StreamPlan plan)
{
    // Comes first because it raises generation_, which disowns a load failure still queued by an
    // earlier start().
    cancel();
    QString problem;
    if (loadTransport(problem)) {
        transport_->start(std::move(plan));
        return;
    }
    QTextStream(stderr) << "network module: " << consoleSafeText(problem) << Qt::endl;
    // Said from the event loop, like every other ending, so that the caller
    // may connect after start().
    const quint64 generation = generation_;
    const QString failure =
        plan.service + QStringLiteral(": 通信の機能を読み込めませんでした（%1）").arg(networkModule().path());
    failingToLoad_ = true;
    QTimer::singleShot(0, this, [this, generation, failure] {
        // Two failing start() calls in a row queue two timers, holding generations 1 and 2; only
        // the second still matches and emits.
        if (generation != generation_ || !failingToLoad_)
            return;
        // Cleared before the signal, so that a slot sees isRunning() false and may call start()
        // without its new state being overwritten here.
        failingToLoad_ = false;
        emit failed(failure);
    });
}

void StreamingDescription::cancel()
{
    ++generation_;
    failingToLoad_ = false;
    if (transport_)
        transport_->cancel();
}

bool StreamingDescription::isRunning() const
{
    return transport_ ? transport_->isRunning() : failingToLoad_;
}

const QString& StreamingDescription::text() const
{
    static const QString nothing;
    return transport_ ? transport_->text() : nothing;
}

int StreamingDescription::attempts() const
{
    return transport_ ? transport_->attempts() : 0;
}

}  // namespace lumivex::info
