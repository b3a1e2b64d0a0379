/*
 * Reads a star catalogue from a file and joins it with the built-in tables into the inputs the
 * charts draw from.
 */
#include "render/chart_sources.h"

#include "data/catalogue_file.h"
#include "data/sky_tables.h"
#include "data/text_file.h"

namespace lumivex::render {

ChartSources::Load ChartSources::fromCatalogueFile(const std::string& path)
{
    const data::FileRead file = data::readCatalogueFile(path);
    if (!file.bytes)
        return Load{nullptr, path + " を読めません: " + file.error};
    auto catalogue = std::make_shared<const data::StarCatalogue>(data::StarCatalogue::fromText(*file.bytes));
    // The constructor is private, so std::make_shared could not call it; hence the plain new.
    return Load{std::shared_ptr<ChartSources>(new ChartSources(std::move(catalogue))), {}};
}

// The result points into the catalogue this object holds, so keep the ChartSources alive while the
// inputs are used.
charts::ChartInputs ChartSources::inputs() const
{
    return charts::ChartInputs{data::constellationNameTable(), data::constellationLineTable(),
                               data::messierTable(),           data::ngcTable(),
                               data::starNameTable(),          catalogue_->stars(),
                               &catalogue_->detailIndex()};
}

}  // namespace lumivex::render
