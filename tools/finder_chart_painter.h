#pragma once

#include <QImage>
#include <QString>
#include <span>

#include "data/star_catalogue.h"
#include "finder_symbol.h"

namespace lumivex {

// The information panel shows pictures at this size; drawing at it directly
// keeps the lines and texts sharp.
inline constexpr int kFinderChartSizePx = 170;
// Wide enough for the largest objects (M31, the Pleiades) with some stars to
// find them by.
inline constexpr double kFinderFieldWidthDeg = 6.0;

struct FinderChartSubject {
    QString designation;
    double raDeg = 0.0;
    double decDeg = 0.0;
    FinderSymbol symbol = FinderSymbol::Reticle;
};

// The catalogue's stars around the subject with its symbol at the centre,
// its designation, the field width, and a note that the picture is a
// generated chart and not a photograph.
QImage paintFinderChart(const FinderChartSubject& subject, std::span<const data::CatalogueStar> stars);

}  // namespace lumivex
