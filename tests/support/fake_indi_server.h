#pragma once

#include <QString>
#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

namespace lumivex::testing {

// One client's connection to a FakeIndiServer, as its script sees it.
class FakeIndiConnection {
public:
    FakeIndiConnection(int fd, const std::atomic<bool>& stopping) : fd_(fd), stopping_(stopping) {}

    // False once the client has gone or the server stops.
    bool send(std::string_view bytes);
    // Waits until the client has sent `text` (after what earlier waits
    // matched); false when it goes, the server stops or `timeoutMs` passes.
    bool waitFor(std::string_view text, int timeoutMs = 20000);
    // True while the client is connected and the server runs.
    bool clientStays();
    bool stopping() const { return stopping_; }

private:
    // Reads what the client has sent, up to `waitMs`; false when it has gone.
    bool readSome(int waitMs);

    int fd_;
    const std::atomic<bool>& stopping_;
    std::string received_;
    std::size_t matchedUpTo_ = 0;
    bool gone_ = false;
};

// An INDI server written in the test, on 127.0.0.1: each client that
// connects, one at a time, gets `script` run on the server's own thread;
// the connection closes when the script returns.
class FakeIndiServer {
public:
    using Script = std::function<void(FakeIndiConnection&)>;

    explicit FakeIndiServer(Script script);
    ~FakeIndiServer();
    FakeIndiServer(const FakeIndiServer&) = delete;
    FakeIndiServer& operator=(const FakeIndiServer&) = delete;

    bool listening() const { return fd_ >= 0; }
    quint16 port() const { return port_; }
    QString address() const;

private:
    void serve();

    Script script_;
    int fd_ = -1;
    quint16 port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

// INDI XML for a scripted mount named `device` (text as it should read,
// escaped here).
std::string xmlEscaped(std::string_view text);
// DRIVER_INFO of a telescope, its CONNECTION (off) and its coordinates of date.
std::string mountDefinitions(std::string_view device, std::string_view raHours, std::string_view decDeg);
std::string mountConnected(std::string_view device);
// A position update of EQUATORIAL_EOD_COORD; numbers as the server writes them.
std::string mountCoordinates(std::string_view device, std::string_view state, std::string_view raHours,
                             std::string_view decDeg);

// The usual start of a mount's script: the definitions at the client's
// getProperties, CONNECT answered; false when the client went first.
bool playMountUntilConnected(FakeIndiConnection& connection, std::string_view device,
                             std::string_view raHours = "2.5", std::string_view decDeg = "89");

}  // namespace lumivex::testing
