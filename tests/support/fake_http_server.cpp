/*
 * Serves canned HTTP answers over plain TCP or TLS, driven entirely by Qt signals and timers, so
 * nothing moves unless the event loop runs. accept() takes connections, readFrom() gathers bytes
 * until parseRequest() finds a whole request, and answer() picks the next response and schedules
 * it. Plain bodies go out in one step; chunked ones pass through sendNextChunk(), paced by a timer
 * or by the test. The chunk state belongs to the server, not to a connection, so only one chunked
 * answer can be in progress at a time.
 */
#include "support/fake_http_server.h"

#include <QHostAddress>
#include <QSslConfiguration>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <sys/socket.h>

namespace lumivex::testing {

namespace {

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

// The header block's length including its blank line, or -1 while incomplete.
qsizetype headerBlockLength(const QByteArray& buffer)
{
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    return end < 0 ? -1 : end + 4;
}

// Gives nothing until the headers and the whole stated body are there, so the caller can retry
// with the growing buffer. With 120 header bytes and a Content-Length of 50, it waits for 170
// bytes.
std::optional<RecordedRequest> parseRequest(const QByteArray& buffer)
{
    const qsizetype headerLength = headerBlockLength(buffer);
    if (headerLength < 0)
        return std::nullopt;
    // The cut of 4 drops the blank line; splitting at the line feed leaves a carriage return on
    // each line, which trimmed() removes.
    const QList<QByteArray> lines = buffer.left(headerLength - 4).split('\n');
    RecordedRequest request;
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    if (requestLine.size() == 3) {
        request.method = requestLine[0];
        request.target = requestLine[1];
        request.version = requestLine[2];
    }
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            request.headers.append({line.left(colon), line.sliced(colon + 1).trimmed()});
    }
    // A missing header reads as an empty value and converts to 0, so such a request counts as
    // complete without a body.
    const qsizetype bodyLength = request.header("Content-Length").toLongLong();
    if (buffer.size() < headerLength + bodyLength)
        return std::nullopt;
    request.body = buffer.sliced(headerLength, bodyLength);
    return request;
}

// Closes with a TCP reset rather than an orderly close.
void resetConnection(QTcpSocket& socket)
{
    // Lingering switched on with a time of zero makes the close drop unsent data and send a reset.
    // It must be set before abort() closes the descriptor.
    const linger abortive{1, 0};
    ::setsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_LINGER, &abortive,
                 sizeof abortive);
    socket.abort();
}

}  // namespace

QByteArray RecordedRequest::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

// Tells a header sent with an empty value from one that was not sent, which header() cannot.
bool RecordedRequest::hasHeader(const QByteArray& name) const
{
    for (const auto& header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

CannedResponse CannedResponse::json(int status, QByteArray body, HeaderList headers)
{
    CannedResponse response;
    response.status = status;
    response.body = std::move(body);
    response.headers = std::move(headers);
    return response;
}

CannedResponse CannedResponse::html(int status, QByteArray body)
{
    CannedResponse response = json(status, std::move(body));
    response.contentType = "text/html; charset=utf-8";
    return response;
}

CannedResponse CannedResponse::stream(QByteArray contentType, std::vector<QByteArray> chunks,
                                      std::chrono::milliseconds interval)
{
    CannedResponse response;
    response.contentType = std::move(contentType);
    response.chunks = std::move(chunks);
    response.chunkInterval = interval;
    return response;
}

// Callable on temporaries only, so it chains onto a factory, as in json(200, body).after(wait),
// and moves the response along instead of copying it.
CannedResponse CannedResponse::after(std::chrono::milliseconds wait) &&
{
    delay = wait;
    return std::move(*this);
}

CannedResponse CannedResponse::endingWith(Ending how) &&
{
    ending = how;
    return std::move(*this);
}

CannedResponse CannedResponse::silence()
{
    CannedResponse response;
    response.neverAnswer = true;
    return response;
}

FakeHttpServer::FakeHttpServer(Mode mode, std::optional<TlsIdentity> tls) : mode_(mode)
{
    if (mode_ == Mode::Https) {
        auto* sslServer = new QSslServer(this);
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        if (tls) {
            configuration.setLocalCertificate(tls->certificate);
            configuration.setPrivateKey(tls->key);
        }
        // The peer here is the client, which is not asked for a certificate.
        configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
        sslServer->setSslConfiguration(configuration);
        server_ = sslServer;
    } else {
        server_ = new QTcpServer(this);
    }
    // A TLS server has a connection ready only after the handshake, so this
    // signal rather than newConnection(), which comes with the TCP accept.
    connect(server_, &QTcpServer::pendingConnectionAvailable, this, &FakeHttpServer::accept);
    // Port 0 lets the system choose a free port, which port() then reports; parallel test runs do
    // not collide.
    server_->listen(QHostAddress::LocalHost, 0);
}

FakeHttpServer::~FakeHttpServer() = default;

bool FakeHttpServer::isListening() const
{
    return server_->isListening();
}

quint16 FakeHttpServer::port() const
{
    return server_->serverPort();
}

QString FakeHttpServer::baseUrl() const
{
    const QString scheme = mode_ == Mode::Http ? QStringLiteral("http") : QStringLiteral("https");
    return QStringLiteral("%1://127.0.0.1:%2").arg(scheme).arg(port());
}

void FakeHttpServer::enqueue(CannedResponse response)
{
    responses_.push_back(std::move(response));
}

void FakeHttpServer::accept()
{
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        ++connections_;
        socket->setParent(this);
        // The connection is counted and stays open, but with no readyRead handler its data is left
        // alone.
        if (mode_ == Mode::Mute)
            continue;
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            buffers_.remove(socket);
            socket->deleteLater();
        });
        // Data may have arrived before readyRead was connected, and no signal would come for it
        // again.
        if (socket->bytesAvailable() > 0)
            readFrom(socket);
    }
}

void FakeHttpServer::readFrom(QTcpSocket* socket)
{
    // A request can arrive in several pieces, so the bytes are kept per socket until it is
    // complete.
    QByteArray& buffer = buffers_[socket];
    buffer += socket->readAll();
    std::optional<RecordedRequest> request = parseRequest(buffer);
    if (!request)
        return;
    buffer.clear();
    requests_.push_back(std::move(*request));
    answer(socket);
}

void FakeHttpServer::answer(QTcpSocket* socket)
{
    CannedResponse response = responses_.empty()
                                  ? CannedResponse::json(500, R"({"error":"no canned response"})")
                                  : responses_.front();
    // The last response stays in the queue: with A and B queued, three requests get A, B and B.
    if (responses_.size() > 1)
        responses_.pop_front();
    if (response.neverAnswer)
        return;
    QByteArray head =
        "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status) + "\r\n";
    head += "Content-Type: " + response.contentType + "\r\n";
    const bool chunked = !response.chunks.empty();
    if (chunked)
        head += "Transfer-Encoding: chunked\r\n";
    else if (response.statesLength)
        head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    head += "Connection: close\r\n";
    for (const auto& [name, value] : response.headers)
        head += name + ": " + value + "\r\n";
    head += "\r\n";
    const CannedResponse::Ending ending = response.ending;
    if (chunked) {
        streamSocket_ = socket;
        pendingChunks_.assign(response.chunks.begin(), response.chunks.end());
        streamEnding_ = ending;
        chunksSent_ = 0;
        // Stops later ticks or releases from using a deleted socket. The comparison matters
        // because a newer chunked answer may have taken over the pointer by then.
        connect(socket, &QObject::destroyed, this, [this, socket] {
            if (streamSocket_ == socket)
                streamSocket_ = nullptr;
        });
        // With the socket as context, the timer does nothing if the client has gone and the socket
        // was deleted during the delay. The captures are copies because answer() has returned by
        // then.
        QTimer::singleShot(response.delay, socket, [this, socket, head, response] {
            socket->write(head);
            sendNextChunk();
            if (response.chunksOnRelease)
                return;
            auto* pacer = new QTimer(socket);
            connect(pacer, &QTimer::timeout, this, [this, pacer] {
                // The call after this check still runs and performs the ending. With two chunks,
                // the first leaves with the headers, the first tick sends the second, and the
                // second tick stops the timer and ends the answer.
                if (!streamSocket_ || pendingChunks_.empty())
                    pacer->stop();
                sendNextChunk();
            });
            pacer->start(response.chunkInterval);
        });
        return;
    }
    QTimer::singleShot(response.delay, socket, [socket, head, body = response.body, ending] {
        switch (ending) {
        case CannedResponse::Ending::WholeBody:
            socket->write(head + body);
            socket->disconnectFromHost();
            break;
        case CannedResponse::Ending::StallAfterHeaders: socket->write(head); break;
        case CannedResponse::Ending::ResetMidBody:
            socket->write(head + body.left(body.size() / 2));
            // The reset discards whatever is unsent, so the half body has to be written out first.
            socket->waitForBytesWritten();
            resetConnection(*socket);
            break;
        }
    });
}

void FakeHttpServer::releaseNextChunk()
{
    sendNextChunk();
}

void FakeHttpServer::sendNextChunk()
{
    QTcpSocket* socket = streamSocket_;
    if (!socket || !socket->isOpen())
        return;
    if (!pendingChunks_.empty()) {
        const QByteArray chunk = pendingChunks_.front();
        pendingChunks_.pop_front();
        // The size is in hexadecimal: 26 bytes are announced as 1a. Chunks must not be empty,
        // since a size of 0 marks the end of the body.
        socket->write(QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n");
        socket->flush();
        ++chunksSent_;
        return;
    }
    // Cleared before the ending, so that further ticks or releases return early and the ending
    // happens once.
    streamSocket_ = nullptr;
    switch (streamEnding_) {
    case CannedResponse::Ending::WholeBody:
        socket->write("0\r\n\r\n");
        socket->disconnectFromHost();
        break;
    case CannedResponse::Ending::StallAfterHeaders: break;
    case CannedResponse::Ending::ResetMidBody:
        socket->waitForBytesWritten();
        resetConnection(*socket);
        break;
    }
}

quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    // The probe gives up its port when it is destroyed on return, so the number has to be read
    // while it still listens.
    return probe.serverPort();
}

}  // namespace lumivex::testing
