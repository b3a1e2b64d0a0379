#pragma once

#include <QString>

namespace lumivex::session {

// The quiet note under a constellation's description with tonight's lines
// (altitude, rise and set) after it, on lines of their own; either may be empty.
QString noteWithTonightLines(const QString& note, const QString& tonightLines);

}  // namespace lumivex::session
