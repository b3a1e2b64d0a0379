#pragma once

#include "data/star_catalogue.h"
#include "session/tonight_list.h"

namespace lumivex::session {

// The magnitudes of the named stars of the tables: each the brightest
// catalogue star within a tenth of a degree of it. Read from the catalogue
// once, then kept, so the lookup is safe on any thread and outlives it.
StarMagnitudeLookup starMagnitudeLookupOf(const data::StarCatalogue& catalogue);

}  // namespace lumivex::session
