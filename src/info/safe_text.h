#pragma once

#include <QString>
#include <QStringView>

#include "data/console_text.h"

// Text from outside the program (a service's answer or error, a file) made
// safe to print on a terminal or show in the panel.
namespace lumivex::info {

// The console cleaning lives with the data layer, which the sky table and
// the export command use too.
using data::consoleSafeText;
using data::kConsoleTextChars;
using data::kCutNote;
using data::kMaxCombiningMarksInARow;

// The most of an answer the panel shows; far more than a description of
// a few hundred characters needs.
inline constexpr qsizetype kPanelAnswerChars = 20'000;

// An answer for the panel: line breaks as LF, the same characters removed
// as for the console (LF and tab kept), runs of blank lines made one blank
// line, at most kPanelAnswerChars characters with a line saying the
// rest was cut. Applying it twice changes nothing more.
QString panelSafeAnswer(QStringView text);

}  // namespace lumivex::info
