#pragma once

#include <QDateTime>
#include <QStringList>
#include <iosfwd>
#include <optional>
#include <span>

#include "sky/horizontal_coordinates.h"
#include "sky/observer_place.h"

namespace lumivex::sky {

// lumivexmenu --sky "2026-12-16 21:00" [--place 35.68,139.77 | --place 札幌] [--timezone Asia/Tokyo]
struct SkyCommandRequest {
    QDateTime localDateTime;  // in the place's zone
    ObserverPlace place;
};

// A constellation's name and where its label sits.
struct ConstellationLabelPoint {
    QString japaneseName;
    EquatorialJ2000 direction;
};

// Whether the command line asks for the sky table instead of the window.
bool asksForSkyTable(int argc, char* argv[]);

// The request, or in Japanese which argument is wrong and why.
// `note` says which showing of a clock time read twice was taken.
struct SkyCommandParse {
    std::optional<SkyCommandRequest> request;
    QString problem;
    QString note;
};

// The arguments after the program name; `now` stands for "--sky now".
// Dates are years kFirstTypedYear to kLastTypedYear (local_date_time_text.h).
SkyCommandParse parseSkyCommand(const QStringList& arguments, const QDateTime& now);

// The command's synopsis, for the program's usage.
QString skyCommandUsage();

// The tab-separated table: a header, a row per body, then a row per
// constellation whose label point is above the horizon.
QString skyTable(const SkyCommandRequest& request, std::span<const ConstellationLabelPoint> constellations);

// Parses, prints and gives the exit status: 0, or 2 for bad arguments after
// one line on `err` saying which argument is wrong and why (the caller adds
// the usage).
int runSkyCommand(int argc, char* argv[], std::span<const ConstellationLabelPoint> constellations,
                  std::ostream& out, std::ostream& err);

}  // namespace lumivex::sky
