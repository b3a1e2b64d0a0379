#pragma once

#include <memory>
#include <string>

#include "charts/chart_inputs.h"
#include "data/star_catalogue.h"

namespace lumivex::render {

// The built-in tables and a star catalogue read from a file, as the window
// holds them, for drawing charts without a window.
class ChartSources {
public:
    struct Load;
    // Reads and parses the catalogue (Hip.csv) the way the window does.
    static Load fromCatalogueFile(const std::string& path);

    charts::ChartInputs inputs() const;
    const data::StarCatalogue& catalogue() const { return *catalogue_; }

private:
    explicit ChartSources(std::shared_ptr<const data::StarCatalogue> catalogue)
        : catalogue_(std::move(catalogue))
    {
    }
    std::shared_ptr<const data::StarCatalogue> catalogue_;
};

struct ChartSources::Load {
    std::shared_ptr<ChartSources> sources;  // absent when the file could not be read
    std::string error;                      // why, in Japanese
};

}  // namespace lumivex::render
