#pragma once

#include <QString>
#include <optional>
#include <span>
#include <string_view>

namespace lumivex::sky {

struct PrefecturalCapital {
    std::string_view japaneseName;  // UTF-8: "札幌", "東京", "那覇"
    double latitudeDeg = 0.0;
    double longitudeEastDeg = 0.0;
};

// The 47 prefectural capitals, north to south by prefecture number.
std::span<const PrefecturalCapital> prefecturalCapitals();

// The capital called exactly `japaneseName`, if there is one.
std::optional<PrefecturalCapital> findPrefecturalCapital(const QString& japaneseName);

}  // namespace lumivex::sky
