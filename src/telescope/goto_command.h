#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>
#include <optional>

#include "sky/horizontal_coordinates.h"
#include "sky/observer_place.h"
#include "telescope/indi_address.h"

namespace lumivex::telescope {

// lumivexmenu --goto NAME --indi host:port [--indi-device D] [--force]
struct GoToRequest {
    QString name;
    IndiAddress address;
    bool force = false;  // go even below the horizon or near the Sun
};

struct GoToParse {
    std::optional<GoToRequest> request;
    QString problem;  // Japanese, when the arguments are wrong
};

bool asksForGoTo(int argc, char* argv[]);
GoToParse parseGoToCommand(const QStringList& arguments);
QString goToCommandUsage();

// What a name the search knows stands for.
struct NamedTarget {
    QString displayName;
    sky::EquatorialJ2000 j2000;
};
using NameLookup = std::function<std::optional<NamedTarget>(const QString& name)>;

struct GoToWaits {
    int readyMs = 10000;  // server and device answering
    int slewMs = 300000;  // the slew itself
};

// Slews, waits for the mount to arrive and prints where it points; needs a
// running Qt event loop's application object but no display. 0 when it
// arrived; 1 after one Japanese line on `err` when it did not.
int runGoTo(const GoToRequest& request, const NameLookup& lookup, const sky::ObserverPlace& place,
            QTextStream& out, QTextStream& err, const GoToWaits& waits = {});

// "05h35m17.3s +05°23′28″"-style texts of a place, for people reading the output.
QString raText(double raDeg);
QString decText(double decDeg);

}  // namespace lumivex::telescope
