#pragma once

#include <QString>
#include <QStringView>

// Text from outside the program (a service's answer or error, a file) made
// safe to print on a terminal or show in the panel.
namespace lumivex::info {

// Where a capped text was cut.
inline constexpr char16_t kCutNote[] = u"…（以下省略）";

// Console texts from outside are kept to this many characters.
inline constexpr qsizetype kConsoleTextChars = 500;

// The most of an answer the panel shows; far more than a description of
// a few hundred characters needs.
inline constexpr qsizetype kPanelAnswerChars = 20'000;

// `text` on one line for a terminal: C0 and C1 control characters (tab
// kept; line breaks become spaces), DEL, and bidi embeddings, overrides and
// isolates removed, half a surrogate pair replaced by U+FFFD; at most
// `maxChars` characters, the cut marked with kCutNote. Applying it twice
// changes nothing more.
QString consoleSafeText(QStringView text, qsizetype maxChars = kConsoleTextChars);

// An answer for the panel: line breaks as LF, the same characters removed
// as for the console (LF and tab kept), runs of blank lines made one blank
// line, at most kPanelAnswerChars characters with a line saying the
// rest was cut. Applying it twice changes nothing more.
QString panelSafeAnswer(QStringView text);

// A run of combining marks is cut to this many (more stack into one
// unreadable cell and take the text layout seconds).
inline constexpr qsizetype kMaxCombiningMarksInARow = 8;

}  // namespace lumivex::info
