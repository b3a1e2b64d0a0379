#include "app/ui_fonts.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QResource>

namespace lumivex::app {
namespace {

const QString kInstalledJapanese = QStringLiteral("Noto Sans CJK JP");

// The text drawn black on white, antialiased, as a label is drawn.
QImage drawn(const QString& text, QFont font)
{
    QImage image(360, 48, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::black);
    painter.setFont(font);
    painter.drawText(QPointF(3.25, 30.5), text);
    return image;
}

QFont onlyInstalled(QFont font)
{
    font.setFamilies({kInstalledJapanese});
    return font;
}

TEST(UiFontsTest, TheWindowAsksForItsOwnCopyFirstThenTheInstalledFont)
{
    const QStringList families = QGuiApplication::font().families();
    ASSERT_GE(families.size(), 3);
    EXPECT_EQ(families.at(0), QStringLiteral("Lumivex UI JP"));
    EXPECT_EQ(families.at(1), kInstalledJapanese);
    EXPECT_TRUE(QFontDatabase::families().contains(kInstalledJapanese));
}

TEST(UiFontsTest, TheCopyHoldsTheProgramsCharactersOnly)
{
    for (const char* weight : {":/fonts/ui-jp-regular.otf", ":/fonts/ui-jp-bold.otf"}) {
        const QResource resource{QString::fromLatin1(weight)};
        ASSERT_TRUE(resource.isValid()) << weight;
        const QRawFont copy(QByteArray(reinterpret_cast<const char*>(resource.data()),
                                       static_cast<qsizetype>(resource.size())),
                            16);
        ASSERT_TRUE(copy.isValid()) << weight;
        for (const char16_t used : {u'北', u'天', u'オ', u'座', u'等', u'A', u'°'})
            EXPECT_TRUE(copy.supportsCharacter(QChar(used))) << weight << " U+" << std::hex << int(used);
        for (const char16_t unused : {u'鬱', u'薔', u'蝙'})
            EXPECT_FALSE(copy.supportsCharacter(QChar(unused))) << weight << " U+" << std::hex << int(unused);
    }
}

// The copy stands in for the installed font: every text, with characters of
// the program's own or not, Latin or Japanese, regular or bold, at the sizes
// the window uses, draws exactly the pixels the installed font draws.
TEST(UiFontsTest, TextsDrawTheSamePixelsAsWithTheInstalledFont)
{
    const QStringList texts{
        QStringLiteral("北天再表示 オリオン座 アンドロメダ銀河"),
        QStringLiteral("−1等星 12h 40° M31 NGC 7000"),
        QStringLiteral("鬱蒼とした森に薔薇と蝙蝠"),     // characters the copy lacks
        QStringLiteral("こと座の鬱金色のベガ (Vega)"),  // both, in one line
    };
    for (const int pointSize : {8, 9, 12}) {
        for (const bool bold : {false, true}) {
            QFont window = QGuiApplication::font();
            window.setPointSize(pointSize);
            window.setBold(bold);
            for (const QString& text : texts) {
                const QImage withCopy = drawn(text, window);
                const QImage installed = drawn(text, onlyInstalled(window));
                EXPECT_NE(installed, drawn(QString(), window)) << text.toStdString();
                EXPECT_EQ(withCopy, installed)
                    << text.toStdString() << " at " << pointSize << " pt" << (bold ? " bold" : "");
            }
        }
    }
}

}  // namespace
}  // namespace lumivex::app
