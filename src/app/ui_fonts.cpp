#include "app/ui_fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>

namespace lumivex {

void installJapaneseDefaultFont()
{
    QFont font = QGuiApplication::font();
    font.setFamilies({QString::fromLatin1(kJapaneseFontFamily), font.family()});
    QGuiApplication::setFont(font);
}

QFont chartFont(int pointSize)
{
    QFont font = QGuiApplication::font();
    font.setPointSize(pointSize);
    return font;
}

QFont canvasDefaultFont() { return QGuiApplication::font(); }

QFont fixedWidthFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setFamilies({font.family(), QString::fromLatin1(kJapaneseFontFamily)});
    return font;
}

}  // namespace lumivex
