#pragma once

namespace lumivex::data {

// Japanese texts ask for this family first so that kanji take their Japanese
// forms whatever the locale, on screen, on paper and in the tools' pictures.
inline constexpr const char* kJapaneseFontFamily = "Noto Sans CJK JP";

}  // namespace lumivex::data
