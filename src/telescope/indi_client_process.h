#pragma once

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QTimer>

#include "telescope/indi_address.h"
#include "telescope/indi_bridge.h"

namespace lumivex::telescope {

// INDI's client as a child process (lumivex-indi-client) spoken to over its
// stdin and stdout (telescope/indi_wire.h): whatever a server does to
// INDI's library, the viewer sees at worst a lost connection. Everything
// the child writes is checked; a malformed line, a crash, running out of
// its memory or CPU time, or silence ends it and is reported as lost.
class IndiClientProcess final : public QObject, public IndiBridge {
    Q_OBJECT
public:
    // Without a line (not even "alive") for this long the child is given up.
    static constexpr int kSilenceMs = 10000;

    IndiClientProcess(QString program, IndiAddress address, std::uint32_t connectSeconds,
                      IndiBridgeEvents events);
    ~IndiClientProcess() override;

    void start() override;
    void stop() override;
    void sendSwitchOn(const QString& device, const char* property, const char* element) override;
    void sendCoordinates(const QString& device, const char* property, double raHours, double decDeg) override;

private:
    void readRecords();
    void readProblems();
    void onFinished(int exitCode, QProcess::ExitStatus status);
    // Ends the child and reports it lost, once.
    void fail(const QString& reason);
    // Ends the child without waiting for it: it is reaped when it is gone.
    void endChild();
    QString exitReason(int exitCode, QProcess::ExitStatus status) const;

    QString program_;
    IndiAddress address_;
    std::uint32_t connectSeconds_;
    IndiBridgeEvents events_;
    QProcess* child_ = nullptr;
    QTimer silence_;
    QByteArray unread_;
    QByteArray problemUnread_;
    QString lastProblemLine_;
    bool greeted_ = false;
    bool ended_ = false;
};

}  // namespace lumivex::telescope
