// The other names of the named stars (Latin proper name, Bayer designation,
// old Japanese and Chinese names) and of the Pleiades. Row 0 of each table
// is empty.
//
// Sources:
// - Latin names: the IAU Catalog of Star Names (IAU Working Group on Star
//   Names), spelled as it spells them.
// - Bayer designations: Greek letter and the IAU constellation abbreviation;
//   ο Cet for Mira.
// - 北極星: the everyday Japanese word for the pole star.
// - 織女星, 牽牛星, 天狼星, 老人星 (南極老人星): the classical Chinese star
//   names, as in the treatise on the heavens of the Shiji (『史記』天官書).
// - 織姫星 (おりひめぼし) and 彦星 (ひこぼし): the Tanabata names of Vega and Altair.
// - 平家星, 源氏星, 麦星, 真珠星, and 六連星 (むつらぼし) for the Pleiades:
//   Japanese folk names collected by 野尻抱影 in 『日本の星』.
// - 昴: the old Japanese name of the Pleiades, the すばる of 『枕草子』
//   (「星はすばる」), in its usual kanji.
#include "data/sky_tables.h"

namespace lumivex::data {
namespace {

// clang-format off
constexpr std::array<StarOtherNamesRow, 33> kStarOtherNames{{
    StarOtherNamesRow{},
    {"アルゲニブ",       "Algenib",    "γ Peg", {}},
    {"アケルナル",       "Achernar",   "α Eri", {}},
    {"ポラリス",         "Polaris",    "α UMi", {"北極星", "ほっきょくせい"}},
    {"ミラ",             "Mira",       "ο Cet", {}},
    {"アルゴル",         "Algol",      "β Per", {}},
    {"アルデバラン",     "Aldebaran",  "α Tau", {}},
    {"リゲル",           "Rigel",      "β Ori", {"源氏星", "げんじぼし"}},
    {"カペラ",           "Capella",    "α Aur", {}},
    {"ベラトリックス",   "Bellatrix",  "γ Ori", {}},
    {"ベテルギウス",     "Betelgeuse", "α Ori", {"平家星", "へいけぼし"}},
    {"カノープス",       "Canopus",    "α Car", {"老人星", "南極老人星", "ろうじんせい", "なんきょくろうじんせい"}},
    {"シリウス",         "Sirius",     "α CMa", {"天狼星", "てんろうせい"}},
    {"カストル",         "Castor",     "α Gem", {}},
    {"プロキオン",       "Procyon",    "α CMi", {}},
    {"ポルックス",       "Pollux",     "β Gem", {}},
    {"レグルス",         "Regulus",    "α Leo", {}},
    {"ドゥベー",         "Dubhe",      "α UMa", {}},
    {"デネボラ",         "Denebola",   "β Leo", {}},
    {"スピカ",           "Spica",      "α Vir", {"真珠星", "しんじゅぼし"}},
    {"アークトゥルス",   "Arcturus",   "α Boo", {"麦星", "むぎぼし"}},
    {"アンタレス",       "Antares",    "α Sco", {}},
    {"ベガ",             "Vega",       "α Lyr", {"織女星", "しょくじょせい", "織姫星", "おりひめぼし"}},
    {"アルタイル",       "Altair",     "α Aql", {"牽牛星", "けんぎゅうせい", "彦星", "ひこぼし"}},
    {"デネブ",           "Deneb",      "α Cyg", {}},
    {"フォーマルハウト", "Fomalhaut",  "α PsA", {}},
    {"マルカブ",         "Markab",     "α Peg", {}},
    {"メラク",           "Merak",      "β UMa", {}},
    {"フェクダ",         "Phecda",     "γ UMa", {}},
    {"メグレズ",         "Megrez",     "δ UMa", {}},
    {"アリオト",         "Alioth",     "ε UMa", {}},
    {"ミザール",         "Mizar",      "ζ UMa", {}},
    {"アルカイド",       "Alkaid",     "η UMa", {}},
}};

constexpr std::array<DeepSkyOtherNamesRow, 2> kDeepSkyOtherNames{{
    DeepSkyOtherNamesRow{},
    {"M45", {"昴", "六連星", "むつらぼし", "Pleiades"}},
}};
// clang-format on

}  // namespace

std::span<const StarOtherNamesRow> starOtherNamesTable()
{
    return kStarOtherNames;
}

std::span<const DeepSkyOtherNamesRow> deepSkyOtherNamesTable()
{
    return kDeepSkyOtherNames;
}

}  // namespace lumivex::data
