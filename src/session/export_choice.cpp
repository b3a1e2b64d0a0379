/*
 * Works out what goes on paper: one function picks the chart to export, the other supplies the
 * text after its title. The first looks for a constellation only when a detail chart is shown,
 * then passes the shown window on unchanged.
 */
#include "session/export_choice.h"

#include <cmath>
#include <limits>

namespace lumivex::session {

charts::ChartChoice chartToExport(const ShownChart& shown,
                                  std::span<const data::ConstellationRow> constellationNameTbl)
{
    if (shown.kind == ShownChart::Kind::Overview)
        return charts::ChartChoice::overview();
    // A table with nothing past row 0 leaves this at 1.
    int nearest = 1;
    double nearestDistance = std::numeric_limits<double>::max();
    for (std::size_t row = 1; row < constellationNameTbl.size(); ++row) {
        // Right ascension wraps: 359° and 1° are 2° apart.
        const double dRa =
            std::remainder(constellationNameTbl[row].labelRaDeg - shown.homeWindow.raPos, 360.0);
        const double dDec = constellationNameTbl[row].labelDecDeg - shown.homeWindow.decPos;
        const double distance = dRa * dRa + dDec * dDec;
        // Strictly less, so the earlier row wins a tie.
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = static_cast<int>(row);
        }
    }
    return charts::ChartChoice{nearest, shown.detailWindow.projection, shown.detailWindow};
}

std::string tonightTitleSuffix(const TonightSky& sky)
{
    if (!sky.isOn())
        return {};
    return QStringLiteral("今夜の空 %1  %2").arg(sky.timeText(), sky.placeText()).toStdString();
}

}  // namespace lumivex::session
