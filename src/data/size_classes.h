#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace lumivex::data {

// A one-magnitude band and the dot diameter that stands for it.
struct SizeClass {
    int code = 0;  // the whole magnitude of the class
    int diameterPx = 0;
    std::string_view band;
};

// Row 0 is empty; MagTbl has 7 classes (overview), Mag093Tbl 11 (detail).
std::span<const SizeClass> magTable();
std::span<const SizeClass> mag093Table();

// Row 1 holds m < -0.5; row k >= 2 holds k - 2.5 <= m < k - 1.5.
// Empty when m is past the table's last band (or not a number).
std::optional<int> sizeClassRow(std::span<const SizeClass> table, double magnitude);
std::optional<int> dotDiameterPx(std::span<const SizeClass> table, double magnitude);

}  // namespace lumivex::data
