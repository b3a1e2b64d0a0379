/*
 * Runs indiserver with the simulated telescope as a child process and reads its properties through
 * a second program, indi_getprop. Starting means choosing a free port, launching the server and
 * asking for a property until the driver answers, with a new port for each further attempt. The
 * same port_ serves the launch, the queries and address(), so these make sense only after start()
 * has succeeded.
 */
#include "support/indi_simulator.h"

#include <QDeadlineTimer>
#include <QProcessEnvironment>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace lumivex::testing {
namespace {

constexpr int kStartAttempts = 5;
constexpr int kListenWaitMs = 8000;
// Longer than the 3 seconds passed to indi_getprop with -t, so the tool normally gives up by
// itself first.
constexpr int kGetPropWaitMs = 10000;

// A port nobody listens on now; another process may take it before the
// server does, so start() tries again with a new one.
quint16 freeLoopbackPort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    // The probe closes when it goes out of scope, which frees the port for the server.
    return probe.serverPort();
}

}  // namespace

IndiSimulator::IndiSimulator() = default;

IndiSimulator::~IndiSimulator()
{
    kill();
}

QString IndiSimulator::address() const
{
    return QStringLiteral("127.0.0.1:%1").arg(port_);
}

bool IndiSimulator::start()
{
    if (!home_.isValid()) {
        problem_ = QStringLiteral("no temporary home folder");
        return false;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home_.path());
    for (int attempt = 0; attempt < kStartAttempts; ++attempt) {
        port_ = freeLoopbackPort();
        server_ = std::make_unique<QProcess>();
        server_->setProcessEnvironment(environment);
        server_->setWorkingDirectory(home_.path());
        server_->setProcessChannelMode(QProcess::MergedChannels);
        // Output goes to a file because nobody reads a pipe here. QProcess truncates the file at
        // each start, so it holds the log of the last attempt only.
        server_->setStandardOutputFile(home_.filePath(QStringLiteral("indiserver.log")));
        server_->start(QStringLiteral("indiserver"),
                       {QStringLiteral("-p"), QString::number(port_),
                        // Its local socket too is its own, so servers
                        // can run side by side.
                        QStringLiteral("-u"), home_.filePath(QStringLiteral("indiserver.socket")),
                        QStringLiteral("indi_simulator_telescope")});
        // A program that cannot be launched will not do better on another port, so there is no
        // further attempt.
        if (!server_->waitForStarted()) {
            problem_ = QStringLiteral("indiserver did not start: %1").arg(server_->errorString());
            return false;
        }
        if (waitUntilListening())
            return true;
        kill();
    }
    problem_ = QStringLiteral("indiserver never listened");
    return false;
}

// The deadline is looked at only between queries, so one that is already running can go past
// kListenWaitMs.
bool IndiSimulator::waitUntilListening()
{
    const QDeadlineTimer deadline(kListenWaitMs);
    while (!deadline.hasExpired()) {
        if (server_->state() != QProcess::Running)
            return false;
        // The driver answers once it is loaded: wait for its first property.
        if (property(QStringLiteral("CONNECTION.CONNECT")))
            return true;
        QThread::msleep(100);
    }
    return false;
}

// Waits for the process to end, so the server is gone on return. The reset makes a second call do
// nothing, as when the destructor follows an explicit kill; port_ keeps its value.
void IndiSimulator::kill()
{
    if (!server_)
        return;
    if (server_->state() != QProcess::NotRunning) {
        server_->kill();
        server_->waitForFinished();
    }
    server_.reset();
}

std::optional<QString> IndiSimulator::property(const QString& propertyAndElement) const
{
    QProcess getProp;
    getProp.start(QStringLiteral("indi_getprop"),
                  {QStringLiteral("-p"), QString::number(port_), QStringLiteral("-h"),
                   QStringLiteral("127.0.0.1"), QStringLiteral("-t"), QStringLiteral("3"),
                   QStringLiteral("-1"), QStringLiteral("%1.%2").arg(deviceName(), propertyAndElement)});
    if (!getProp.waitForFinished(kGetPropWaitMs) || getProp.exitStatus() != QProcess::NormalExit ||
        getProp.exitCode() != 0)
        return std::nullopt;
    const QString value = QString::fromUtf8(getProp.readAllStandardOutput()).trimmed();
    if (value.isEmpty())
        return std::nullopt;
    return value;
}

// Absent both when nothing was read and when the text is no number: "2.5" gives 2.5, "Off" gives
// nothing.
std::optional<double> IndiSimulator::number(const QString& propertyAndElement) const
{
    const std::optional<QString> text = property(propertyAndElement);
    if (!text)
        return std::nullopt;
    bool ok = false;
    const double value = text->toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

}  // namespace lumivex::testing
