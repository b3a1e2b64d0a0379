/*
 * Owns the star catalogue and keeps the chart inputs pointing into it. Both constructors and both
 * ways of loading a file end in setCatalogue(), the one place where the catalogue, the star span,
 * the declination index and the faintest magnitude change together.
 */
#include "charts/chart_model.h"

#include <algorithm>

#include "charts/detail_navigation.h"
#include "data/catalogue_file.h"
#include "data/sky_tables.h"
#include "data/unreadable_file.h"

namespace lumivex::charts {

ChartModel::ChartModel()
    : ChartModel(ChartInputs{data::constellationNameTable(),
                             data::constellationLineTable(),
                             data::messierTable(),
                             data::ngcTable(),
                             data::starNameTable(),
                             {},
                             nullptr})
{
}

ChartModel::ChartModel(const ChartInputs& tables) : inputs_(tables)
{
    // Even an empty catalogue is allocated, since catalogue() dereferences the pointer
    // unconditionally.
    setCatalogue(data::StarCatalogue{});
}

std::optional<std::string> ChartModel::readCatalogue(const std::string& path)
{
    return adoptCatalogue(path, data::loadCatalogueFile(path));
}

std::optional<std::string> ChartModel::adoptCatalogue(const std::string& path, data::CatalogueFileLoad load)
{
    // Returns before anything is changed, which is what keeps the earlier stars after a failed
    // load.
    if (!load.catalogue)
        return data::cannotReadText(path, load.error);
    setCatalogue(std::move(*load.catalogue));
    return std::nullopt;
}

void ChartModel::setCatalogue(data::StarCatalogue catalogue)
{
    // This frees the previous catalogue, so the span and index pointer must be renewed right
    // after, and copies of the old inputs must no longer be used.
    catalogue_ = std::make_unique<const data::StarCatalogue>(std::move(catalogue));
    inputs_.stars = catalogue_->stars();
    inputs_.detailStarIndex = &catalogue_->detailIndex();
    // Restarts from the floor so that a fainter catalogue loaded earlier leaves no trace.
    faintestMagnitude_ = kDetailFaintestMagnitudeAtNormalScale;
    for (const data::CatalogueStar& star : inputs_.stars)
        faintestMagnitude_ = std::max(faintestMagnitude_, star.magnitude);
}

}  // namespace lumivex::charts
