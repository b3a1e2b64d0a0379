/*
 * Turns a type word into its chart symbol by searching a small constant table from the top.
 */
#include "finder_symbol.h"

#include <array>
#include <utility>

namespace lumivex {
namespace {

constexpr std::array<std::pair<std::string_view, FinderSymbol>, 7> kSymbolByType{{
    {"球状星団", FinderSymbol::CrossedCircle},
    {"散開星団", FinderSymbol::DashedCircle},
    {"散光星雲", FinderSymbol::Square},
    {"系外銀河", FinderSymbol::Ellipse},
    {"惑星状星雲", FinderSymbol::RayedRing},
    {"超新星残骸", FinderSymbol::Diamond},
    {"二重星", FinderSymbol::DoubleDot},
}};

}  // namespace

FinderSymbol symbolForObjectType(std::string_view typeWord)
{
    // Words match byte for byte, so a variant spelling or encoding ends at the reticle.
    for (const auto& [word, symbol] : kSymbolByType)
        if (word == typeWord)
            return symbol;
    return FinderSymbol::Reticle;
}

}  // namespace lumivex
