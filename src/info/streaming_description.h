#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QSslError>
#include <QString>
#include <QTimer>

#include "info/sse_parser.h"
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
class StreamingDescription : public QObject {
    Q_OBJECT
public:
    explicit StreamingDescription(QObject* parent = nullptr);
    ~StreamingDescription() override;

    void start(StreamPlan plan);
    void cancel();
    bool isRunning() const { return running_; }
    // The answer received so far.
    const QString& text() const { return text_; }
    // HTTP attempts made by the current or last request.
    int attempts() const { return attempts_; }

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
    enum class Body { NotYet, Stream, WholeJson, Refusal };

    void sendAttempt();
    void readHeaders();
    void readBody();
    void readEvents(const QByteArray& bytes);
    void replyFinished();
    void finishStream(QNetworkReply::NetworkError error, const QString& errorText);
    void finishWholeJson(int status);
    void retryOrFail(const HttpOutcome& outcome);
    void noDataInTime();
    void connectionTooSlow();

    bool append(const QString& piece);
    void succeed();
    void failWith(const QString& detail);  // prefixed with the service, key masked
    void end(const QString& failure);      // already prefixed and masked
    void dropReply();

    StreamPlan plan_;
    QNetworkAccessManager network_;
    QPointer<QNetworkReply> reply_;
    QTimer connectTimer_;
    QTimer idleTimer_;
    QTimer retryTimer_;
    SseParser parser_;
    Body body_ = Body::NotYet;
    QByteArray wholeBody_;
    qint64 receivedBytes_ = 0;
    QList<QSslError> sslErrors_;
    bool connectTimedOut_ = false;
    bool sawEnd_ = false;
    bool running_ = false;
    int attempts_ = 0;
    quint64 generation_ = 0;  // changes at every start() and cancel()
    QString text_;
};

}  // namespace lumivex::info
