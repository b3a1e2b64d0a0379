#pragma once

#include <QDate>
#include <QString>
#include <QTimeZone>
#include <functional>
#include <optional>
#include <vector>

#include "data/name_index.h"
#include "sky/night_facts.h"
#include "sky/night_pass.h"
#include "sky/observer_place.h"

namespace lumivex::session {

// What a row of tonight's list is, for the kind filter.
enum class TonightKind { Moon, Planet, Constellation, DeepSky, Star };

struct TonightRow {
    QString name;  // 「木星」, 「オリオン座」, 「M42 オリオン大星雲」, 「シリウス」
    TonightKind kind = TonightKind::Star;
    QString kindText;                 // 「惑星」, 「星座」, 「散開星団」, 「恒星」
    std::optional<double> magnitude;  // none for constellations and objects without one
    sky::NightPass pass;
    data::NameEntry entry;  // what the search finds for it, so a row leads where a search would
    QString searchText;     // the search's display text of that entry: 「オリオン座 Orion」
};

// One night's list: its facts and every target above the horizon in its dark hours.
struct TonightList {
    QDate evening;
    sky::ObserverPlace place;
    QTimeZone zone;
    sky::NightFacts facts;
    std::vector<TonightRow> rows;  // in the index's order
};

// A named star's magnitude from the catalogue near its position; none when unknown.
using StarMagnitudeLookup = std::function<std::optional<double>(double raDeg, double decDeg)>;

// The Moon, the planets, the 89 constellations (their label points), every
// deep-sky object and named star of the tables: those above the horizon at
// their best moment of the night. Absent for a date that cannot be computed.
std::optional<TonightList> tonightListOf(const QDate& evening, const sky::ObserverPlace& place,
                                         const QTimeZone& zone, const data::NameIndex& names,
                                         const StarMagnitudeLookup& starMagnitude = {});

enum class TonightSort { BestTime, Altitude, Magnitude };

struct TonightFilter {
    // Kinds shown; all by default.
    bool moon = true;
    bool planets = true;
    bool constellations = true;
    bool deepSky = true;
    bool stars = true;
    double minAltitudeDeg = 30.0;
    std::optional<double> magnitudeLimit;  // rows without a magnitude pass
    // Only the dark hours without the Moon: the best moment is taken there.
    bool darkWithoutMoonOnly = false;
    TonightSort sort = TonightSort::BestTime;
};

// The best moment a row has under the filter: in the dark hours, or in
// those without the Moon when asked; absent when it has none there.
std::optional<sky::BestMoment> bestMomentOf(const TonightRow& row, const TonightFilter& filter);

// Positions in list.rows of the rows the filter keeps, in its order.
std::vector<std::size_t> filteredRows(const TonightList& list, const TonightFilter& filter);

// A beginner's pick: a row and one line on why.
struct Recommendation {
    std::size_t row = 0;
    QString reason;
};

// Up to ten of the filtered rows that have a magnitude, ranked by
// brightness, altitude and distance from the Moon.
std::vector<Recommendation> recommendations(const TonightList& list, const TonightFilter& filter);

}  // namespace lumivex::session
