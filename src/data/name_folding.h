#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// How typed names are compared: both the query and every stored name are
// folded the same way, and matching compares the folded texts.
namespace lumivex::data {

// Folds a name for matching: full-width and half-width forms to their usual
// forms (ｶﾞ and ガ alike, Ｍ４２ to M42), accents dropped from Latin letters,
// hiragana to katakana, letter case ignored, all spaces (U+3000 included)
// removed, invisible characters (zero-width spaces and joiners, U+FEFF,
// bidi marks, line breaks and other control characters) removed, and one
// trailing 座 removed when something precedes it.
QString foldName(QStringView name);

// Reads a deep-sky designation the way people type it: "m 42", "M042" and
// "Ｍ４２" all give "M42", "ngc 2024" gives "NGC2024". Absent when the text is
// not a catalogue prefix (M, Messier, NGC, IC) followed only by digits.
std::optional<QString> normaliseDesignation(QStringView typed);

}  // namespace lumivex::data
