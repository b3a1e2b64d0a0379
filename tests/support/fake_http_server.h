#pragma once

#include <chrono>
#include <deque>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>

class QTcpServer;
class QTcpSocket;

namespace lumivex::testing {

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

// One HTTP/1.1 request exactly as it arrived.
struct RecordedRequest {
    QByteArray method;
    QByteArray target;  // path and query as sent
    QByteArray version;
    HeaderList headers;  // in order, names as sent
    QByteArray body;

    // The value of the first header of that name (any case); empty if none.
    QByteArray header(const QByteArray& name) const;
    bool hasHeader(const QByteArray& name) const;
};

struct CannedResponse {
    // How the answer ends after its headers.
    enum class Ending {
        WholeBody,
        StallAfterHeaders,  // no body, the connection stays open
        ResetMidBody,       // half the body, then a TCP reset
    };

    int status = 200;
    QByteArray body;
    HeaderList headers;  // besides Content-Type, Content-Length and Connection
    QByteArray contentType = "application/json";
    bool statesLength = true;  // false: no Content-Length, the close ends the body
    bool neverAnswer = false;  // read the request, then stay silent
    Ending ending = Ending::WholeBody;
    std::chrono::milliseconds delay{0};  // between reading the request and answering
    // Non-empty: the body goes out as these HTTP/1.1 chunks (Transfer-Encoding:
    // chunked), the first with the headers, each further one after
    // `chunkInterval` or, with `chunksOnRelease`, at releaseNextChunk(). The
    // ending then applies after the last: WholeBody sends the closing chunk,
    // StallAfterHeaders keeps the connection open, ResetMidBody resets it.
    std::vector<QByteArray> chunks;
    std::chrono::milliseconds chunkInterval{0};
    bool chunksOnRelease = false;

    static CannedResponse json(int status, QByteArray body, HeaderList headers = {});
    static CannedResponse stream(QByteArray contentType, std::vector<QByteArray> chunks,
                                 std::chrono::milliseconds interval = std::chrono::milliseconds(0));
    static CannedResponse html(int status, QByteArray body);
    static CannedResponse silence();
    CannedResponse after(std::chrono::milliseconds wait) &&;
    CannedResponse endingWith(Ending how) &&;
};

struct TlsIdentity {
    QSslCertificate certificate;
    QSslKey key;
};

// An HTTP server on 127.0.0.1 that records each request and answers with the
// canned responses in order, the last one again for any further request.
// It runs in the test's thread: the client's waiting loop drives it. Each
// answer closes its connection, so every attempt is a new connection.
class FakeHttpServer : public QObject {
    Q_OBJECT
public:
    enum class Mode {
        Http,
        Https,  // needs a TlsIdentity
        Mute,   // accepts connections and never reads or writes
    };

    explicit FakeHttpServer(Mode mode = Mode::Http, std::optional<TlsIdentity> tls = std::nullopt);
    ~FakeHttpServer() override;

    bool isListening() const;
    quint16 port() const;
    QString baseUrl() const;  // "http://127.0.0.1:PORT" or "https://..."

    void enqueue(CannedResponse response);
    const std::vector<RecordedRequest>& requests() const { return requests_; }
    int connectionCount() const { return connections_; }
    // Chunks of the current chunked answer written so far.
    int chunksSent() const { return chunksSent_; }
    // For an answer with chunksOnRelease: writes its next chunk, or its ending after the last.
    void releaseNextChunk();

private:
    void accept();
    void readFrom(QTcpSocket* socket);
    void answer(QTcpSocket* socket);
    void sendNextChunk();

    Mode mode_;
    QTcpServer* server_ = nullptr;
    std::deque<CannedResponse> responses_;
    std::vector<RecordedRequest> requests_;
    QHash<QTcpSocket*, QByteArray> buffers_;
    int connections_ = 0;
    QTcpSocket* streamSocket_ = nullptr;
    std::deque<QByteArray> pendingChunks_;
    CannedResponse::Ending streamEnding_ = CannedResponse::Ending::WholeBody;
    int chunksSent_ = 0;
};

// A port on 127.0.0.1 where nothing listens (connections are refused).
quint16 closedPort();

}  // namespace lumivex::testing
