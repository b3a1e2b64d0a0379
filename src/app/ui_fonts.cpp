#include "app/ui_fonts.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QResource>

#include "data/japanese_font.h"

namespace lumivex::app {
namespace {

// The program's own copy of the Japanese family, built into it: only the
// characters its texts use (tools/make_ui_font.py), the same glyphs. Drawing
// a window of names from the 19 MB font maps megabytes of it; the copy is
// under half a megabyte. Its pages are read in place, never copied.
QString addBuiltInFont(const QString& resourcePath)
{
    const QResource resource(resourcePath);
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
        return {};
    const int id = QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
        reinterpret_cast<const char*>(resource.data()), static_cast<qsizetype>(resource.size())));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString() : families.front();
}

// The copy's family, in front of the full Japanese family that fills in any
// character it lacks. Empty when the program was built without it.
const QString& builtInJapaneseFamily()
{
    static const QString family = [] {
        const QString regular = addBuiltInFont(QStringLiteral(":/fonts/ui-jp-regular.otf"));
        const QString bold = addBuiltInFont(QStringLiteral(":/fonts/ui-jp-bold.otf"));
        // Both weights or neither: a family of one weight would be drawn bold by thickening.
        return regular == bold ? regular : QString();
    }();
    return family;
}

QStringList japaneseFamilies()
{
    QStringList families;
    if (!builtInJapaneseFamily().isEmpty())
        families << builtInJapaneseFamily();
    families << QString::fromLatin1(data::kJapaneseFontFamily);
    return families;
}

}  // namespace

void installJapaneseDefaultFont()
{
    QFont font = QGuiApplication::font();
    font.setFamilies(japaneseFamilies() << font.family());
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
    font.setFamilies(QStringList{QStringLiteral("DejaVu Sans Mono"), font.family(),
                                 QStringLiteral("Noto Sans Mono CJK JP")}
                     << japaneseFamilies());
    return font;
}

}  // namespace lumivex::app
