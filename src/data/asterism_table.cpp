// The asterisms people look for by name. Row 0 is empty.
//
// Star positions are J2000 and match the Hipparcos catalogue (ESA 1997) to
// the fourth decimal of a degree; the stars that also have a row in
// starNameTable() carry that row's position. Which stars make each figure
// is the usual one of star guides: the seven stars of the Big Dipper, the
// three first-magnitude corners of each triangle, and the four corners of
// the Great Square of Pegasus (its north-east corner, Alpheratz, is α And).
#include "data/sky_tables.h"

namespace lumivex::data {
namespace {

// clang-format off
constexpr std::array<AsterismStar, 7> kBigDipper{{
    {"ドゥベー",   165.932083333333, 61.7510277777778},
    {"メラク",     165.460416666667, 56.3824166666667},
    {"フェクダ",   178.4575,         53.69475},
    {"メグレズ",   183.856666666667, 57.0326111111111},
    {"アリオト",   193.507083333333, 55.9598333333333},
    {"ミザール",   200.98125,        54.9253611111111},
    {"アルカイド", 206.885,          49.3132777777778},
}};
// The bowl, then the handle from Megrez.
constexpr std::array<AsterismLine, 7> kBigDipperLines{{{0, 1}, {1, 2}, {2, 3}, {3, 0}, {3, 4}, {4, 5}, {5, 6}}};

constexpr std::array<AsterismStar, 3> kSummerTriangle{{
    {"ベガ",       279.234583333333, 38.7836944444444},
    {"デネブ",     310.357916666667, 45.2803333333333},
    {"アルタイル", 297.695833333333, 8.86833333333333},
}};

constexpr std::array<AsterismStar, 3> kWinterTriangle{{
    {"ベテルギウス", 88.7929166666667,  7.40705555555556},
    {"シリウス",     101.287083333333, -16.7161111111111},
    {"プロキオン",   114.825416666667,  5.225},
}};

constexpr std::array<AsterismLine, 3> kTriangleLines{{{0, 1}, {1, 2}, {2, 0}}};

constexpr std::array<AsterismStar, 4> kGreatSquare{{
    {"アルフェラッツ", 2.0969,           29.0904},
    {"シェアト",       345.9436,         28.0828},
    {"マルカブ",       346.190416666667, 15.2052777777778},
    {"アルゲニブ",     3.30916666666667, 15.1835833333333},
}};
constexpr std::array<AsterismLine, 4> kSquareLines{{{0, 1}, {1, 2}, {2, 3}, {3, 0}}};

constexpr std::array<AsterismRow, 5> kAsterisms{{
    AsterismRow{},
    {"北斗七星",   {"ほくとしちせい", "Big Dipper"},                   kBigDipper,     kBigDipperLines},
    {"夏の大三角", {"なつのだいさんかく", "Summer Triangle"},          kSummerTriangle, kTriangleLines},
    {"冬の大三角", {"ふゆのだいさんかく", "Winter Triangle"},          kWinterTriangle, kTriangleLines},
    {"秋の四辺形", {"あきのしへんけい", "ペガススの大四辺形", "Great Square of Pegasus"}, kGreatSquare, kSquareLines},
}};
// clang-format on

}  // namespace

std::span<const AsterismRow> asterismTable()
{
    return kAsterisms;
}

}  // namespace lumivex::data
