// lumivex-indi-client: INDI's client for the viewer, in a process of its
// own (telescope/indi_wire.h). A server can overflow the stack of INDI's
// XML parser or make it grow without end; here that ends this process
// only, which the viewer reports as a lost connection.
//
//   lumivex-indi-client HOST PORT CONNECT_SECONDS [DEVICE]

#include <unistd.h>

#include <QByteArray>
#include <QString>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "telescope/indi_client/indi_client_session.h"
#include "telescope/indi_client/process_limits.h"
#include "telescope/indi_client/record_outbox.h"
#include "telescope/indi_wire.h"

namespace lumivex::telescope {
namespace {

constexpr int kUsageExit = 2;
constexpr int kOutOfMemoryExit = 3;

// What the viewer is told when an allocation fails: a line of its own,
// written without allocating.
void onOutOfMemory()
{
    static constexpr char kFault[] = "\nfault\tmemory\n";
    [[maybe_unused]] const ssize_t written = ::write(STDOUT_FILENO, kFault, sizeof kFault - 1);
    std::_Exit(kOutOfMemoryExit);
}

// One command from the viewer; malformed ones are ignored.
void obey(const QByteArray& line, IndiClientSession& session)
{
    const std::optional<QByteArrayList> fields = wire::fieldsOf(line);
    if (!fields)
        return;
    if (fields->size() == 4 && fields->at(0) == "switch") {
        session.sendSwitchOn(fields->at(1), fields->at(2), fields->at(3));
    } else if (fields->size() == 5 && fields->at(0) == "coords") {
        const std::optional<double> raHours = wire::numberOf(fields->at(3));
        const std::optional<double> decDeg = wire::numberOf(fields->at(4));
        if (raHours && decDeg)
            session.sendCoordinates(fields->at(1), fields->at(2), *raHours, *decDeg);
    }
}

int run(int argc, char* argv[])
{
    if (argc < 4 || argc > 5) {
        std::fputs("usage: lumivex-indi-client HOST PORT CONNECT_SECONDS [DEVICE]\n", stderr);
        return kUsageExit;
    }
    bool portOk = false;
    bool secondsOk = false;
    const IndiAddress address{QString::fromUtf8(argv[1]), QByteArray(argv[2]).toUShort(&portOk),
                              argc == 5 ? QString::fromUtf8(argv[4]) : QString()};
    const std::uint32_t connectSeconds = QByteArray(argv[3]).toUInt(&secondsOk);
    if (!portOk || !secondsOk) {
        std::fputs("lumivex-indi-client: bad port or seconds\n", stderr);
        return kUsageExit;
    }
    std::signal(SIGPIPE, SIG_IGN);
    if (!limitThisClientProcess())
        std::fputs("lumivex-indi-client: a process limit was refused\n", stderr);
    std::set_new_handler(onOutOfMemory);

    RecordOutbox outbox(STDOUT_FILENO);
    outbox.putSignal(wire::lineOf({"hello", QByteArray::number(wire::kVersion)}));
    IndiClientSession session(address, connectSeconds, outbox);
    if (!session.connectServer()) {
        outbox.putSignal("refused\n");
        outbox.flushAndStop();
        std::_Exit(0);
    }
    outbox.putSignal("connected\n");

    QByteArray line;
    for (int c = std::getchar(); c != EOF; c = std::getchar()) {
        if (c != '\n') {
            // A line too long is no command; what of it is kept is dropped at its end.
            if (line.size() < wire::kMaxLineBytes)
                line += static_cast<char>(c);
            continue;
        }
        obey(line, session);
        line.clear();
    }
    // The viewer has closed our stdin: it is done with this server.
    outbox.flushAndStop();
    std::_Exit(0);
}

}  // namespace
}  // namespace lumivex::telescope

#if defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer the address space stays unlimited (its shadow
// memory needs terabytes of it): its own watch on resident memory stands in.
extern "C" const char* __asan_default_options()
{
    return "hard_rss_limit_mb=600";
}
#endif

int main(int argc, char* argv[])
{
    return lumivex::telescope::run(argc, argv);
}
