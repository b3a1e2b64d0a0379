/*
 * Builds large star catalogues as CSV text from the bundled one. One builder writes a new table
 * that borrows the bundled magnitudes in rotation; the other keeps the bundled text and appends
 * faint stars up to a requested row count. Both draw positions from a generator with a fixed seed
 * and format each row in a small stack buffer before appending it.
 */
#include "synthetic_catalogue.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>
#include <stdexcept>

#include "data/csv_table.h"
#include "data/star_catalogue.h"

namespace lumivex::bench {

std::string syntheticCatalogueText(std::string_view bundledText, std::size_t rows)
{
    const data::StarCatalogue bundled = data::StarCatalogue::fromText(bundledText);
    const auto stars = bundled.stars();
    // An empty list would make the modulo below divide by zero.
    if (stars.empty())
        throw std::runtime_error("the bundled catalogue has no stars");

    std::mt19937_64 random(20260210);
    std::uniform_real_distribution<double> raDeg(0.0, 360.0);
    std::uniform_real_distribution<double> sinDec(-1.0, 1.0);  // uniform over the sphere

    std::string text = "HIP,,,,Vmag,RAdeg,DEdeg\n";
    text.reserve(rows * 36);
    char line[96];
    for (std::size_t i = 0; i < rows; ++i) {
        // Equal bands of sine cover equal areas of sky, whereas evenly drawn degrees would crowd
        // the poles. A draw of 0.5 gives 30 degrees, so half the stars lie within 30 degrees of
        // the equator.
        const double decDeg = std::asin(sinDec(random)) * 180.0 / std::numbers::pi;
        const int length = std::snprintf(line, sizeof line, "%zu,,,,%.2f,%.4f,%.4f\n", i + 1,
                                         stars[i % stars.size()].magnitude, raDeg(random), decDeg);
        text.append(line, static_cast<std::size_t>(length));
    }
    return text;
}

std::string faintPaddedCatalogueText(std::string_view bundledText, std::size_t rows)
{
    const data::StarCatalogue bundled = data::StarCatalogue::fromText(bundledText);
    if (bundled.rowCount() < 2)
        throw std::runtime_error("the bundled catalogue has no rows");
    // The row count includes the header, which is taken off here.
    const std::size_t bundledRows = bundled.rowCount() - 1;

    std::mt19937_64 random(20260211);
    std::uniform_real_distribution<double> magnitude(10.0, 15.0);
    std::uniform_real_distribution<double> raDeg(0.0, 360.0);
    std::uniform_real_distribution<double> sinDec(-1.0, 1.0);

    std::string text(bundledText);
    if (!text.empty() && text.back() != '\n')
        text += '\n';
    text.reserve(text.size() + (rows > bundledRows ? rows - bundledRows : 0) * 38);
    char line[96];
    // Numbering carries on from the bundled rows: with 3 of them and `rows` at 5, rows 4 and 5 are
    // added. If `rows` is not larger than the bundled count, nothing is added.
    for (std::size_t i = bundledRows; i < rows; ++i) {
        const double decDeg = std::asin(sinDec(random)) * 180.0 / std::numbers::pi;
        const int length = std::snprintf(line, sizeof line, "%zu,,,,%.2f,%.4f,%.4f\n", i + 1,
                                         magnitude(random), raDeg(random), decDeg);
        text.append(line, static_cast<std::size_t>(length));
    }
    return text;
}

}  // namespace lumivex::bench
