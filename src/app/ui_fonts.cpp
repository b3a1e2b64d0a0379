#include "app/ui_fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>

#include "data/japanese_font.h"

namespace lumivex::app {

void installJapaneseDefaultFont()
{
    QFont font = QGuiApplication::font();
    font.setFamilies({QString::fromLatin1(data::kJapaneseFontFamily), font.family()});
    QGuiApplication::setFont(font);
}

QFont chartFont(int pointSize)
{
    QFont font = QGuiApplication::font();
    font.setPointSize(pointSize);
    return font;
}

QFont canvasDefaultFont()
{
    return QGuiApplication::font();
}

QFont fixedWidthFont()
{
    // A compact Latin monospace sets the line height, so that the 22 lines
    // of the panel fit the left column; Japanese glyphs come from the CJK family.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setFamilies({QStringLiteral("DejaVu Sans Mono"), font.family(),
                      QStringLiteral("Noto Sans Mono CJK JP"),
                      QString::fromLatin1(data::kJapaneseFontFamily)});
    return font;
}

}  // namespace lumivex::app
