/*
 * Plays an INDI server over a loopback socket, with the test's script as its behaviour. The
 * constructor binds and listens before it starts a thread, which accepts one client at a time and
 * hands the script a connection. Sending and waiting both read through one helper that appends to
 * a single buffer, so nothing the client says is lost between script steps. Waits run in slices of
 * kPollMs, so the shared stop flag set by the destructor ends them soon. The functions at the end
 * build the XML that a mount's script sends.
 */
#include "support/fake_indi_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <cerrno>

namespace lumivex::testing {
namespace {

// How often a waiting server looks whether it should stop.
constexpr int kPollMs = 50;

}  // namespace

// A true result does not promise new data: it also covers a timeout and an interrupted poll, so
// callers keep their own deadline. One call takes at most one buffer of 65536 bytes.
bool FakeIndiConnection::readSome(int waitMs)
{
    if (gone_)
        return false;
    pollfd readable{fd_, POLLIN, 0};
    if (::poll(&readable, 1, waitMs) <= 0)
        return true;
    char buffer[65536];
    const ssize_t got = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
    // Zero bytes means the client closed its end. EAGAIN and EINTR only mean nothing could be read
    // this time; any other error counts as gone, and gone_ never goes back to false.
    if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) {
        gone_ = true;
        return false;
    }
    if (got > 0)
        received_.append(buffer, static_cast<std::size_t>(got));
    return true;
}

bool FakeIndiConnection::send(std::string_view bytes)
{
    while (!bytes.empty()) {
        if (stopping_ || gone_)
            return false;
        // Whatever the client sends meanwhile is kept, so it never blocks on us.
        readSome(0);
        pollfd writable{fd_, POLLOUT, 0};
        // The wait is short so that a client that stops reading cannot keep the loop from seeing
        // stopping_.
        if (::poll(&writable, 1, kPollMs) <= 0)
            continue;
        // MSG_NOSIGNAL turns a write to a closed connection into an error; without it SIGPIPE
        // would by default end the whole test process.
        const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0) {
            if (errno == EAGAIN || errno == EINTR)
                continue;
            gone_ = true;
            return false;
        }
        // The kernel may take only part of the text, so the rest goes out in the next round.
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

// Searches before it checks the stop flag and the deadline, so text that has already arrived
// matches even with a timeout of 0.
bool FakeIndiConnection::waitFor(std::string_view text, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        // The search starts again from the last match, not from the newest bytes, so text split
        // over two reads is still found.
        const std::size_t at = received_.find(text, matchedUpTo_);
        if (at != std::string::npos) {
            // After "<getProperties" matches at 0 this becomes 14, so the next wait needs a second
            // request and cannot match the first one again.
            matchedUpTo_ = at + text.size();
            return true;
        }
        if (stopping_ || deadline.hasExpired() || !readSome(kPollMs))
            return false;
    }
}

bool FakeIndiConnection::clientStays()
{
    return !stopping_ && readSome(0);
}

FakeIndiServer::FakeIndiServer(Script script) : script_(std::move(script))
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // Port 0 in the zeroed address lets the kernel choose a free port, which getsockname then
    // reads back. On any failure fd_ stays -1, listening() is false and no thread starts.
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, 4) != 0 || ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (fd >= 0)
            ::close(fd);
        return;
    }
    fd_ = fd;
    port_ = ntohs(address.sin_port);
    // Started last, because serve() uses fd_ from its first step.
    thread_ = std::thread([this] { serve(); });
}

FakeIndiServer::~FakeIndiServer()
{
    stopping_ = true;
    // The thread must end before the socket closes, or it could poll a descriptor number that has
    // been reused. A script that blocks outside the connection's own calls delays this join.
    if (thread_.joinable())
        thread_.join();
    if (fd_ >= 0)
        ::close(fd_);
}

QString FakeIndiServer::address() const
{
    return QStringLiteral("127.0.0.1:%1").arg(port_);
}

void FakeIndiServer::serve()
{
    while (!stopping_) {
        pollfd waiting{fd_, POLLIN, 0};
        if (::poll(&waiting, 1, kPollMs) <= 0)
            continue;
        const int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        // The connection borrows the descriptor and the stop flag; this loop closes the
        // descriptor, so a script must not keep the connection after it returns.
        FakeIndiConnection connection(client, stopping_);
        script_(connection);
        ::close(client);
    }
}

// Works on one character at a time, so the ampersands it writes are not escaped again: A&B becomes
// A&amp;B.
std::string xmlEscaped(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c;
        }
    }
    return out;
}

// Only the device name is escaped; the two coordinates go in as given and must already be valid
// XML text.
std::string mountDefinitions(std::string_view device, std::string_view raHours, std::string_view decDeg)
{
    const std::string name = xmlEscaped(device);
    return "<defTextVector device=\"" + name +
           "\" name=\"DRIVER_INFO\" label=\"Driver\" group=\"General\" state=\"Idle\" perm=\"ro\" "
           "timeout=\"0\">\n<defText name=\"DRIVER_INTERFACE\" label=\"Interface\">1</defText>\n"
           "</defTextVector>\n"
           "<defSwitchVector device=\"" +
           name +
           "\" name=\"CONNECTION\" label=\"Connection\" group=\"Main\" state=\"Idle\" perm=\"rw\" "
           "rule=\"OneOfMany\" timeout=\"60\">\n<defSwitch name=\"CONNECT\" "
           "label=\"Connect\">Off</defSwitch>\n"
           "<defSwitch name=\"DISCONNECT\" label=\"Disconnect\">On</defSwitch>\n</defSwitchVector>\n"
           "<defNumberVector device=\"" +
           name +
           "\" name=\"EQUATORIAL_EOD_COORD\" label=\"Eq. Coordinates\" group=\"Main\" state=\"Ok\" "
           "perm=\"rw\" timeout=\"60\">\n<defNumber name=\"RA\" label=\"RA\" format=\"%g\" min=\"0\" "
           "max=\"24\" step=\"0\">" +
           std::string(raHours) +
           "</defNumber>\n<defNumber name=\"DEC\" label=\"Dec\" format=\"%g\" min=\"-90\" max=\"90\" "
           "step=\"0\">" +
           std::string(decDeg) + "</defNumber>\n</defNumberVector>\n";
}

std::string mountConnected(std::string_view device)
{
    return "<setSwitchVector device=\"" + xmlEscaped(device) +
           "\" name=\"CONNECTION\" state=\"Ok\" timeout=\"60\">\n<oneSwitch name=\"CONNECT\">On</oneSwitch>\n"
           "<oneSwitch name=\"DISCONNECT\">Off</oneSwitch>\n</setSwitchVector>\n";
}

std::string mountCoordinates(std::string_view device, std::string_view state, std::string_view raHours,
                             std::string_view decDeg)
{
    return "<setNumberVector device=\"" + xmlEscaped(device) + "\" name=\"EQUATORIAL_EOD_COORD\" state=\"" +
           std::string(state) + "\" timeout=\"60\">\n<oneNumber name=\"RA\">" + std::string(raHours) +
           "</oneNumber>\n<oneNumber name=\"DEC\">" + std::string(decDeg) +
           "</oneNumber>\n</setNumberVector>\n";
}

bool playMountUntilConnected(FakeIndiConnection& connection, std::string_view device,
                             std::string_view raHours, std::string_view decDeg)
{
    // The && chain is the order of the dialogue and stops at the first step that fails. Any
    // newSwitchVector counts as the request to connect, whatever property it names.
    return connection.waitFor("<getProperties") &&
           connection.send(mountDefinitions(device, raHours, decDeg)) &&
           connection.waitFor("<newSwitchVector") && connection.send(mountConnected(device));
}

}  // namespace lumivex::testing
