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
    if (pointSize > 0)
        font.setPointSize(pointSize);
    // Shaped, the CJK family turns the digits of a Latin run ("M42", "5h30m")
    // into glyphs that the PDF's glyph-to-text table cannot name, and a
    // reader finds only "M". Japanese and Latin need no shaping: glyphs
    // taken straight from the character map keep every label searchable.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

}  // namespace lumivex::render
