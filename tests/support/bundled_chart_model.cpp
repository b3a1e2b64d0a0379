/*
 * Hands out one shared chart model, built on the first call.
 */
#include "support/bundled_chart_model.h"

#include <stdexcept>

namespace lumivex::testing {

const charts::ChartModel& bundledChartModel()
{
    // After a throw the static stays uninitialised, so a later call reads again.
    static const charts::ChartModel model = [] {
        charts::ChartModel bundled;
        if (const std::optional<std::string> error = bundled.readCatalogue(LUMIVEX_RUNTIME_DIR "/Hip.csv"))
            throw std::runtime_error(*error);
        return bundled;
    }();
    return model;
}

}  // namespace lumivex::testing
