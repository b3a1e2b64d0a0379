#pragma once

namespace lumivex::data {

// A catalogue row the charts can draw: fields 4, 5 and 6 as numbers.
struct CatalogueStar {
    double magnitude = 0.0;
    double raDeg = 0.0;
    double decDeg = 0.0;
};

}  // namespace lumivex::data
