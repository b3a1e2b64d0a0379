#include "sky/prefectural_capitals.h"

#include <array>

namespace lumivex::sky {
namespace {

// Positions of the prefectural government offices (Geospatial Information
// Authority of Japan, 都道府県庁所在地の経緯度, JGD2000/WGS84), to 4 decimals.
// 東京 is the exception: it keeps 35.6812 N 139.7671 E, the position the
// viewer has always quoted for Tokyo (by Tokyo Station, 7 km east of the
// metropolitan government office; the sky differs by under half a minute).
// clang-format off
constexpr std::array<PrefecturalCapital, 47> kCapitals{{
    {"札幌",     43.0642, 141.3469},
    {"青森",     40.8244, 140.7400},
    {"盛岡",     39.7036, 141.1527},
    {"仙台",     38.2689, 140.8719},
    {"秋田",     39.7186, 140.1024},
    {"山形",     38.2404, 140.3633},
    {"福島",     37.7503, 140.4676},
    {"水戸",     36.3418, 140.4468},
    {"宇都宮",   36.5657, 139.8836},
    {"前橋",     36.3911, 139.0608},
    {"さいたま", 35.8569, 139.6489},
    {"千葉",     35.6047, 140.1233},
    {"東京",     35.6812, 139.7671},
    {"横浜",     35.4478, 139.6425},
    {"新潟",     37.9022, 139.0236},
    {"富山",     36.6953, 137.2113},
    {"金沢",     36.5947, 136.6256},
    {"福井",     36.0652, 136.2216},
    {"甲府",     35.6642, 138.5684},
    {"長野",     36.6513, 138.1810},
    {"岐阜",     35.3912, 136.7223},
    {"静岡",     34.9769, 138.3831},
    {"名古屋",   35.1802, 136.9066},
    {"津",       34.7303, 136.5086},
    {"大津",     35.0045, 135.8686},
    {"京都",     35.0214, 135.7556},
    {"大阪",     34.6863, 135.5200},
    {"神戸",     34.6913, 135.1830},
    {"奈良",     34.6851, 135.8329},
    {"和歌山",   34.2260, 135.1675},
    {"鳥取",     35.5036, 134.2383},
    {"松江",     35.4723, 133.0505},
    {"岡山",     34.6618, 133.9344},
    {"広島",     34.3966, 132.4596},
    {"山口",     34.1859, 131.4714},
    {"徳島",     34.0658, 134.5593},
    {"高松",     34.3401, 134.0434},
    {"松山",     33.8416, 132.7657},
    {"高知",     33.5597, 133.5311},
    {"福岡",     33.6064, 130.4181},
    {"佐賀",     33.2494, 130.2988},
    {"長崎",     32.7448, 129.8737},
    {"熊本",     32.7898, 130.7417},
    {"大分",     33.2382, 131.6126},
    {"宮崎",     31.9111, 131.4239},
    {"鹿児島",   31.5602, 130.5581},
    {"那覇",     26.2124, 127.6809},
}};
// clang-format on

}  // namespace

std::span<const PrefecturalCapital> prefecturalCapitals()
{
    return kCapitals;
}

std::optional<PrefecturalCapital> findPrefecturalCapital(const QString& japaneseName)
{
    const QByteArray utf8 = japaneseName.toUtf8();
    const std::string_view wanted(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    for (const PrefecturalCapital& capital : kCapitals) {
        if (capital.japaneseName == wanted)
            return capital;
    }
    return std::nullopt;
}

}  // namespace lumivex::sky
