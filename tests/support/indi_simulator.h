#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <optional>

namespace lumivex::testing {

// A real indiserver running the telescope simulator on a free loopback
// port, in a home folder of its own (the driver keeps its settings there),
// stopped when the object goes. Several can run at once.
class IndiSimulator {
public:
    IndiSimulator();
    ~IndiSimulator();
    IndiSimulator(const IndiSimulator&) = delete;
    IndiSimulator& operator=(const IndiSimulator&) = delete;

    // False, with why in problem(), when the server could not be started.
    bool start();
    // Kills the server at once, as a crash or a pulled cable would.
    void kill();

    quint16 port() const { return port_; }
    QString address() const;
    const QString& problem() const { return problem_; }

    static QString deviceName() { return QStringLiteral("Telescope Simulator"); }

    // One value read with indi_getprop, a client independent of the viewer's:
    // "EQUATORIAL_EOD_COORD.RA", "EQUATORIAL_EOD_COORD._STATE".
    std::optional<QString> property(const QString& propertyAndElement) const;
    std::optional<double> number(const QString& propertyAndElement) const;

private:
    bool waitUntilListening();

    QTemporaryDir home_;
    std::unique_ptr<QProcess> server_;
    quint16 port_ = 0;
    QString problem_;
};

}  // namespace lumivex::testing
