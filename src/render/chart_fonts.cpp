/*
 * Gives canvas text the application's font with the Japanese family moved to the front, the other
 * families staying behind it as fallbacks.
 */
#include "render/chart_fonts.h"

#include <QGuiApplication>

#include "data/japanese_font.h"

namespace lumivex::render {

QFont canvasTextFont(int pointSize)
{
    QFont font = QGuiApplication::font();
    QStringList families = font.families();
    const QString japanese = QString::fromLatin1(data::kJapaneseFontFamily);
    if (families.isEmpty() || families.front() != japanese) {
        families.removeAll(japanese);
        families.prepend(japanese);
        if (families.size() == 1)
            families.append(font.family());
        font.setFamilies(families);
    }
    // Zero or less keeps the application font's own size.
    if (pointSize > 0)
        font.setPointSize(pointSize);
    return font;
}

}  // namespace lumivex::render
