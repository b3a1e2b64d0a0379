#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "info/description_transport.h"
#include "info/stream_plan.h"

namespace lumivex::info {

// One description request whose answer arrives piece by piece, on the
// thread's own event loop: nothing waits for it. After start() exactly one of
// finished(), failed() or cutOff() follows, unless cancel() or another
// start() comes first, after which the old request says nothing more.
//
// Limits come from the plan's HttpOptions: `connect` for a new connection,
// `idle` as the longest time without any new data, `maxRetries` and
// `firstBackoff` for 429, 5xx and connection failures before the first byte
// of a 2xx answer, `maxBodyBytes` for everything received. Redirects are not
// followed. Failure texts start with the service's name and never contain
// the key.
//
// The network code is loaded at the first start(); a module that cannot be
// loaded is a failure of that request.
class StreamingDescription : public QObject {
    Q_OBJECT
public:
    explicit StreamingDescription(QObject* parent = nullptr);
    ~StreamingDescription() override;

    // Loads the network code now, so that the first request does not wait
    // for it; a module that cannot be loaded is left to that request to report.
    void prepare();
    void start(StreamPlan plan);
    void cancel();
    bool isRunning() const;
    // The answer received so far.
    const QString& text() const;
    // HTTP attempts made by the current or last request.
    int attempts() const;

    // What the panel adds after the text of a cut-off answer.
    static QString cutOffMark();

signals:
    void textAppended(const QString& piece, const QString& textSoFar);
    void finished(const QString& text);
    // Nothing arrived; `failure` is for the console.
    void failed(const QString& failure);
    // The answer stopped part way; `textSoFar` is what arrived.
    void cutOff(const QString& textSoFar, const QString& failure);

private:
    bool loadTransport(QString& problem);

    std::unique_ptr<DescriptionTransport> transport_;
    bool failingToLoad_ = false;
    quint64 generation_ = 0;  // changes at every start() and cancel()
};

}  // namespace lumivex::info
