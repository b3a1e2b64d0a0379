#pragma once

#include <QStringList>
#include <iosfwd>
#include <optional>

#include "session/tonight_list.h"
#include "sky/sky_command.h"

namespace lumivex::session {

// lumivexmenu --tonight YYYY-MM-DD [--place 35.68,139.77 | --place 札幌] [--timezone Asia/Tokyo]
struct TonightCommandRequest {
    QDate evening;
    sky::ObserverPlace place;  // its zone set as for --sky
};

struct TonightCommandParse {
    std::optional<TonightCommandRequest> request;
    QString problem;  // in Japanese: which argument is wrong and why
};

bool asksForTonightTable(int argc, char* argv[]);

// The arguments after the program name.
TonightCommandParse parseTonightCommand(const QStringList& arguments);

QString tonightCommandUsage();

// Parses, prints the night's facts and the default list, and gives the exit
// status: 0, or 2 after one line on `err` (the caller adds the usage).
// Named stars get magnitudes from `starMagnitude` when given.
int runTonightCommand(int argc, char* argv[], const StarMagnitudeLookup& starMagnitude, std::ostream& out,
                      std::ostream& err);

}  // namespace lumivex::session
