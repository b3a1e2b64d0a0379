#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "charts/chart_choice.h"
#include "data/name_index.h"

namespace lumivex::render {

// The chart a --chart name asks for, or why there is none (Japanese, ending
// with the name as given).
struct ChartLookup {
    std::optional<charts::ChartChoice> chart;
    std::string refusal;
};

// Reads --chart's name with the index the search field uses, so both read
// names alike (おりおん, ｵﾘｵﾝ, 大熊座, Orion, ORI): "overview" or 「北天」 is
// the overview, a name that is exactly a constellation's is that
// constellation's chart. A name must match exactly: a command does not
// guess from a fragment. A star, deep-sky object, asterism or body is
// refused with a message saying so, since an exported page is one of the
// atlas's charts; the window's search centres a chart on those.
ChartLookup chartForName(std::string_view name, const data::NameIndex& names);

// The same with the built-in tables.
ChartLookup chartForName(std::string_view name);

}  // namespace lumivex::render
