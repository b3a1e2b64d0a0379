#pragma once

#include <memory>
#include <optional>
#include <string>

#include "charts/chart_hit_boxes.h"
#include "charts/chart_inputs.h"
#include "data/catalogue_file.h"
#include "data/star_catalogue.h"

namespace lumivex::charts {

// What every chart is drawn from, the same for the window, the exports, the
// benchmarks and the tools: the sky tables, the star catalogue read from its
// file and the faintest magnitude in it. Movable; the inputs' spans follow it.
class ChartModel {
public:
    // The built-in sky tables, no stars yet.
    ChartModel();
    // Other tables, as tests give them; their spans must outlive the model.
    // Stars in `tables` are replaced by the catalogue's.
    explicit ChartModel(const ChartInputs& tables);

    // Reads and parses the catalogue file. Returns why it could not be read,
    // naming the file, in Japanese; the model then keeps the stars it had.
    std::optional<std::string> readCatalogue(const std::string& path);
    // The same for a file already read (`load`, from `path`).
    std::optional<std::string> adoptCatalogue(const std::string& path, data::CatalogueFileLoad load);
    void setCatalogue(data::StarCatalogue catalogue);

    const ChartInputs& inputs() const { return inputs_; }
    const data::StarCatalogue& catalogue() const { return *catalogue_; }
    // The faintest magnitude in the catalogue, or 9.5 when it holds none fainter.
    double faintestMagnitude() const { return faintestMagnitude_; }

    // Empty hit-box tables with a slot for every row of the model's tables.
    ChartHitBoxes emptyHitBoxes() const { return ChartHitBoxes::sizedFor(inputs_); }

private:
    ChartInputs inputs_;
    // On the heap so that inputs_ still points at it after a move.
    std::unique_ptr<const data::StarCatalogue> catalogue_;
    double faintestMagnitude_;
};

}  // namespace lumivex::charts
