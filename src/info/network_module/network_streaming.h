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

#include "info/description_transport.h"
#include "info/sse_parser.h"
#include "info/stream_plan.h"

namespace lumivex::info {

// The description request over Qt's network code: what StreamingDescription
// runs once this module is loaded, with the same rules (see there).
class NetworkStreaming final : public QObject, public DescriptionTransport {
    Q_OBJECT
public:
    explicit NetworkStreaming(DescriptionStreamEvents events);
    ~NetworkStreaming() override;

    void start(StreamPlan plan) override;
    void cancel() override;
    bool isRunning() const override { return running_; }
    // The answer received so far.
    const QString& text() const override { return text_; }
    // HTTP attempts made by the current or last request.
    int attempts() const override { return attempts_; }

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

    DescriptionStreamEvents events_;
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
