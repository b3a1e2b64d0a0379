#pragma once

#include <QString>

// What the window shows for a description request.
namespace lumivex::info {

// The information panel's head above an answer: "Latin,Japanese" and an empty line.
QString descriptionPanelHead(const QString& latinName, const QString& japaneseName);

// The console text after a failed request, ending in a line break; the
// failure is cleaned and capped for the terminal (consoleSafeText).
QString descriptionFailureConsoleText(const QString& failureDescription);

// The panel's one quiet line after a failed request: that it failed, and
// why in brief, cleaned as for the console and cut to kPanelFailureChars.
QString descriptionFailurePanelNote(const QString& failureDescription);

// A failure's line in the panel is kept short: the console has the rest.
inline constexpr qsizetype kPanelFailureChars = 60;

}  // namespace lumivex::info
