/*
 * Joins two optional texts, putting the newline between them only when neither is empty.
 */
#include "session/panel_note.h"

namespace lumivex::session {

QString noteWithTonightLines(const QString& note, const QString& tonightLines)
{
    if (tonightLines.isEmpty())
        return note;
    if (note.isEmpty())
        return tonightLines;
    return note + u'\n' + tonightLines;
}

}  // namespace lumivex::session
