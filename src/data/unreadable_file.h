#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace lumivex::data {

// 「Hip.csv を読めません: …」: one wording for every file the program cannot read.
std::string cannotReadText(std::string_view file, std::string_view reason);
QString cannotReadText(const QString& file, const QString& reason);

}  // namespace lumivex::data
