// The names of the Sun, the Moon and the planets, in the order the viewer
// lists the bodies (sky::kSolarSystemBodies): row n is body n, no empty row.
// The kanji and readings are the ordinary Japanese names; the English names
// those of the IAU.
#include "data/name_index.h"

#include <array>

namespace lumivex::data {
namespace {

constexpr std::array<BodyNameRow, 9> kBodyNames{{
    {"太陽", "Sun", "たいよう"},
    {"月", "Moon", "つき"},
    {"水星", "Mercury", "すいせい"},
    {"金星", "Venus", "きんせい"},
    {"火星", "Mars", "かせい"},
    {"木星", "Jupiter", "もくせい"},
    {"土星", "Saturn", "どせい"},
    {"天王星", "Uranus", "てんのうせい"},
    {"海王星", "Neptune", "かいおうせい"},
}};

}  // namespace

std::span<const BodyNameRow> solarSystemBodyNames()
{
    return kBodyNames;
}

}  // namespace lumivex::data
