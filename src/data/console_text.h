#pragma once

#include <QString>
#include <QStringView>

// Text from outside the program (a file, a setting, a command-line argument,
// a service's answer) made safe to print on a terminal.
namespace lumivex::data {

// Where a capped text was cut.
inline constexpr char16_t kCutNote[] = u"…（以下省略）";

// Console texts from outside are kept to this many characters.
inline constexpr qsizetype kConsoleTextChars = 500;

// A run of combining marks is cut to this many (more stack into one
// unreadable cell and take the text layout seconds).
inline constexpr qsizetype kMaxCombiningMarksInARow = 8;

// `text` on one line for a terminal: C0 and C1 control characters (tab
// kept; line breaks become spaces), DEL, and bidi embeddings, overrides and
// isolates removed, half a surrogate pair replaced by U+FFFD; at most
// `maxChars` characters, the cut marked with kCutNote. Applying it twice changes nothing more.
QString consoleSafeText(QStringView text, qsizetype maxChars = kConsoleTextChars);

// The characters consoleSafeText removes, removed, but line breaks kept and
// made LF (CR LF and lone CR); runs of combining marks cut.
QString withoutControlCharacters(QStringView text);

}  // namespace lumivex::data
