#pragma once

#include <string_view>

namespace lumivex {

// The marks of printed star atlases, so a chart tells at a glance what kind
// of object sits at its centre.
enum class FinderSymbol {
    CrossedCircle,  // globular cluster
    DashedCircle,   // open cluster
    Square,         // diffuse nebula
    Ellipse,        // galaxy
    RayedRing,      // planetary nebula
    Diamond,        // supernova remnant
    DoubleDot,      // double star
    Reticle,        // a single star, and any type word not known here
};

// The symbol for a deep-sky type word as the object table writes it.
FinderSymbol symbolForObjectType(std::string_view typeWord);

}  // namespace lumivex
