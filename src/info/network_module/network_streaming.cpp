/*
 * Runs one streamed request at a time and reports its text and its end through events_.
 * sendAttempt() posts the plan, readHeaders() decides from status and content type how the body is
 * treated, and readBody() feeds it to the SSE parser or collects it. replyFinished() then settles
 * the request or schedules another attempt. Callbacks may call back into this object, so endings
 * drop the reply and clear running_ first, and generation_ tells whether a request is still the
 * current one.
 */
#include "info/network_module/network_streaming.h"

#include "info/network_module/transport_reply.h"
#include "info/service_reply.h"
#include "info/transport_rules.h"

namespace lumivex::info {

NetworkStreaming::NetworkStreaming(DescriptionStreamEvents events) : events_(std::move(events))
{
    for (QTimer* timer : {&connectTimer_, &idleTimer_, &retryTimer_}) {
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
    }
    connect(&connectTimer_, &QTimer::timeout, this, &NetworkStreaming::connectionTooSlow);
    connect(&idleTimer_, &QTimer::timeout, this, &NetworkStreaming::noDataInTime);
    connect(&retryTimer_, &QTimer::timeout, this, &NetworkStreaming::sendAttempt);
}

NetworkStreaming::~NetworkStreaming()
{
    dropReply();
}

void NetworkStreaming::start(StreamPlan plan)
{
    // Replaces a running request silently: none of its events is called any more.
    cancel();
    plan_ = std::move(plan);
    text_.clear();
    attempts_ = 0;
    running_ = true;
    if (plan_.cannotSend) {
        // Said from the event loop, like every other ending, so that the
        // caller may connect after start().
        const quint64 generation = generation_;
        // running_ alone would not do. If start() is called again before this fires, it is true
        // for the newer request, and only the generation shows that this failure is out of date.
        QTimer::singleShot(0, this, [this, generation] {
            if (generation == generation_ && running_)
                end(withoutSecret(*plan_.cannotSend, plan_.apiKey));
        });
        return;
    }
    sendAttempt();
}

// Calls no event. text_ and attempts_ keep their values until the next start().
void NetworkStreaming::cancel()
{
    ++generation_;
    running_ = false;
    dropReply();
    retryTimer_.stop();
}

void NetworkStreaming::dropReply()
{
    connectTimer_.stop();
    idleTimer_.stop();
    if (!reply_)
        return;
    QNetworkReply* reply = reply_;
    // Cleared and disconnected before abort(), which emits finished() at once and would otherwise
    // lead back into replyFinished().
    reply_ = nullptr;
    reply->disconnect(this);
    reply->abort();
    // Not deleted directly, as this may run inside a slot called by this very reply.
    reply->deleteLater();
}

void NetworkStreaming::sendAttempt()
{
    // Everything that belongs to one attempt is reset here. text_ needs no reset: a retry happens
    // only when no text has been passed on.
    ++attempts_;
    parser_ = SseParser{};
    body_ = Body::NotYet;
    wholeBody_.clear();
    receivedBytes_ = 0;
    sslErrors_.clear();
    connectTimedOut_ = false;
    sawEnd_ = false;

    QNetworkReply* reply = network_.post(securedRequest(plan_.request, plan_.http), plan_.body);
    reply_ = reply;
    limitConnecting(*reply, connectTimer_, plan_.http.deadlines);
    connect(reply, &QNetworkReply::metaDataChanged, this, &NetworkStreaming::readHeaders);
    connect(reply, &QNetworkReply::readyRead, this, &NetworkStreaming::readBody);
    connect(reply, &QNetworkReply::finished, this, &NetworkStreaming::replyFinished);
    connect(reply, &QNetworkReply::sslErrors, this,
            [this](const QList<QSslError>& errors) { sslErrors_ = errors; });
    // Restarted by the headers and by each batch of data, so it limits the gaps and not the whole:
    // a long answer may go on while data keeps coming.
    idleTimer_.start(plan_.http.deadlines.idle);
}

void NetworkStreaming::readHeaders()
{
    // Both metaDataChanged and readBody() lead here; once body_ is set, the choice stands for the
    // rest of the attempt.
    if (!reply_ || body_ != Body::NotYet)
        return;
    const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        return;
    idleTimer_.start(plan_.http.deadlines.idle);
    const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > plan_.http.maxBodyBytes) {
        failWith(tooLargeText(plan_.http.maxBodyBytes));
        return;
    }
    const int code = status.toInt();
    // Compared in lower case and by its start, because parameters may follow, as in
    // "text/event-stream; charset=utf-8".
    const QByteArray type = reply_->header(QNetworkRequest::ContentTypeHeader).toByteArray().toLower();
    if (code < 200 || code > 299)
        body_ = Body::Refusal;
    else if (type.startsWith("text/event-stream"))
        body_ = Body::Stream;
    else
        body_ = Body::WholeJson;
}

void NetworkStreaming::readBody()
{
    if (!reply_)
        return;
    // The kind of body must be known before bytes are sorted. This call may end the request over
    // its stated length, hence the second test of reply_.
    readHeaders();
    if (!reply_)
        return;
    const QByteArray bytes = reply_->readAll();
    if (bytes.isEmpty())
        return;
    idleTimer_.start(plan_.http.deadlines.idle);
    // Counts streams as well, which usually state no length and so pass the check in
    // readHeaders().
    receivedBytes_ += bytes.size();
    if (receivedBytes_ > plan_.http.maxBodyBytes) {
        failWith(tooLargeText(plan_.http.maxBodyBytes));
        return;
    }
    // The body of a refusal is collected too, for the outcome that replyFinished() builds.
    if (body_ == Body::Stream)
        readEvents(bytes);
    else
        wholeBody_ += bytes;
}

void NetworkStreaming::readEvents(const QByteArray& bytes)
{
    const quint64 generation = generation_;
    for (const SseEvent& event : parser_.feed(bytes)) {
        const StreamPiece piece = plan_.readEvent(event.data);
        if (piece.failure) {
            // Text from earlier events is kept, so end() reports a cut-off answer rather than a
            // plain failure.
            failWith(*piece.failure);
            return;
        }
        if (!piece.text.isEmpty() && !append(piece.text))
            return;
        if (generation != generation_)
            return;
        // Where the plan has an end mark, the request succeeds here without waiting for the server
        // to close, and later events of the batch are dropped. Otherwise finishStream() decides
        // when the connection closes.
        if (piece.endsAnswer && plan_.endsAtDone) {
            sawEnd_ = true;
            succeed();
            return;
        }
    }
}

// The callback may cancel, start again or delete this object. `alive` is therefore tested before
// generation_ is read, and on false the caller must return without touching a member.
bool NetworkStreaming::append(const QString& piece)
{
    const quint64 generation = generation_;
    const QPointer<NetworkStreaming> alive(this);
    text_ += piece;
    events_.textAppended(piece, text_);
    return alive && generation == generation_;
}

void NetworkStreaming::replyFinished()
{
    if (!reply_)
        return;
    // Takes the bytes that no readyRead has delivered yet; they may complete or fail the request,
    // which clears reply_.
    readBody();
    if (!reply_)
        return;
    // All that is needed from the reply is copied before dropReply() lets go of it.
    const QNetworkReply::NetworkError error = reply_->error();
    const QString errorText = reply_->errorString();
    const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool wholeJson = body_ == Body::WholeJson && bodyArrivedWhole(*reply_, wholeBody_.size());
    HttpOutcome outcome = attemptOutcome(*reply_, sslErrors_, wholeBody_, connectTimedOut_);
    outcome.attempts = attempts_;
    dropReply();

    // A stream is not retried: its first part may already have been reported, and a new attempt
    // would send it again from the start.
    if (body_ == Body::Stream)
        return finishStream(error, errorText);
    // A JSON body cut short does not pass here; it goes to retryOrFail() like other failed
    // attempts.
    if (wholeJson)
        return finishWholeJson(status);
    retryOrFail(outcome);
}

void NetworkStreaming::finishStream(QNetworkReply::NetworkError error, const QString& errorText)
{
    // Tested first, since a broken connection also explains a missing end mark or half an event.
    if (error != QNetworkReply::NoError)
        return failWith(QStringLiteral("受信中に接続が切れました (") + errorText + u')');
    if (plan_.endsAtDone && !sawEnd_)
        return failWith(QStringLiteral("終わりの印 [DONE] の前に接続が閉じられました"));
    if (parser_.hasUnfinishedEvent())
        return failWith(QStringLiteral("イベントの途中で接続が閉じられました"));
    if (text_.isEmpty())
        return failWith(QStringLiteral("応答に本文がありませんでした"));
    succeed();
}

void NetworkStreaming::finishWholeJson(int status)
{
    HttpOutcome outcome;
    outcome.status = status;
    outcome.body = wholeBody_;
    outcome.attempts = attempts_;
    const DescriptionResult result =
        readServiceReply(plan_.service, outcome, plan_.http.deadlines, plan_.apiKey, plan_.readWhole);
    // Goes to end() and not failWith(), which would put the service's name in front a second time.
    if (!result.ok())
        return end(result.failure);
    if (!result.text->isEmpty() && !append(*result.text))
        return;
    succeed();
}

void NetworkStreaming::retryOrFail(const HttpOutcome& outcome)
{
    if (const std::optional<std::chrono::milliseconds> delay = retryDelay(outcome, plan_.http.deadlines)) {
        // A connection that failed or stalled must not be reused by the retry.
        network_.clearConnectionCache();
        // running_ stays true during the wait, and cancel() stops the timer.
        retryTimer_.start(*delay);
        return;
    }
    end(readServiceReply(plan_.service, outcome, plan_.http.deadlines, plan_.apiKey, plan_.readWhole)
            .failure);
}

// Ends this attempt but not the request: replyFinished() runs within abort() and may schedule a
// retry.
void NetworkStreaming::connectionTooSlow()
{
    if (!reply_)
        return;
    connectTimedOut_ = true;
    // abort() finishes the reply at once; replyFinished() reads the flag.
    reply_->abort();
}

// Unlike a slow connection, silence ends the whole request, with no further attempt.
void NetworkStreaming::noDataInTime()
{
    failWith(idleLimitText(plan_.http.deadlines));
}

void NetworkStreaming::succeed()
{
    dropReply();
    // Cleared before the callback, so that isRunning() is already false inside it. The callback
    // comes last because it may start a new request or delete this object.
    running_ = false;
    events_.finished(text_);
}

void NetworkStreaming::failWith(const QString& detail)
{
    end(withoutSecret(plan_.service + QStringLiteral(": ") + detail, plan_.apiKey));
}

void NetworkStreaming::end(const QString& failure)
{
    dropReply();
    retryTimer_.stop();
    running_ = false;
    // What arrived is not lost: a failure after some text reports cutOff with that text, one
    // before any text reports failed.
    if (text_.isEmpty())
        events_.failed(failure);
    else
        events_.cutOff(text_, failure);
}

}  // namespace lumivex::info
