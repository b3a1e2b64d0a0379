#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCompleter>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/night_look.h"
#include "app/search_box.h"
#include "app/window_in_folder.h"

namespace lumivex::app {
namespace {

// Night vision's promise: no pixel carries more green or blue than this.
constexpr int kMostGreenOrBlue = 10;

struct Glare {
    int pixels = 0;
    QPoint first;
    QRgb colour = 0;
};

Glare glareIn(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    Glare glare;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qGreen(pixel) > kMostGreenOrBlue || qBlue(pixel) > kMostGreenOrBlue) {
                if (glare.pixels++ == 0) {
                    glare.first = QPoint(x, y);
                    glare.colour = pixel;
                }
            }
        }
    }
    return glare;
}

int brightestRedIn(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            red = std::max(red, qRed(image.pixel(x, y)));
    return red;
}

::testing::AssertionResult meetsTheNightBound(const QImage& image)
{
    if (image.isNull())
        return ::testing::AssertionFailure() << "nothing grabbed";
    const Glare glare = glareIn(image);
    if (glare.pixels == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << glare.pixels << " pixels too green or blue, first at (" << glare.first.x() << ", "
           << glare.first.y() << ") #" << QString::number(glare.colour & 0xFFFFFF, 16).toStdString();
}

QImage grabbed(QWidget& widget)
{
    return widget.grab().toImage();
}

// The first window that pops up while `open` runs (a menu or a modal
// dialog), as shown; it is closed after.
QImage grabPopupOpenedBy(const std::function<void()>& open)
{
    QImage shot;
    QTimer::singleShot(0, [&shot] {
        const auto shown = [] {
            QWidget* popup = QApplication::activePopupWidget();
            return popup ? popup : QApplication::activeModalWidget();
        };
        if (!QTest::qWaitFor([&shown] { return shown() != nullptr; }, 5000))
            return;
        QTest::qWait(50);
        QWidget* popup = shown();
        shot = grabbed(*popup);
        popup->close();
    });
    open();
    return shot;
}

class NightVisionWindow : public testing::WindowInFolder {
protected:
    void SetUp() override
    {
        WindowInFolder::SetUp();
        writeFile("Hip.csv", testing::kSmallCatalogue);
        QDir(folder.path()).mkdir("MessierImage");
        // A pale drawing, as the pictures that come with the program are.
        QImage picture(170, 170, QImage::Format_RGB32);
        picture.fill(Qt::white);
        for (int x = 20; x < 150; ++x)
            picture.setPixel(x, 85, qRgb(0, 0, 200));
        ASSERT_TRUE(picture.save(folder.path() + "/MessierImage/M042_icon.jpg", "JPG"));
        openWindow();
    }

    QAction* nightToggle() const { return window->findChild<QAction*>(QStringLiteral("nightModeAction")); }

    void pressNightKey()
    {
        QTest::keyClick(window.get(), Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    }

    QImage shownWindow() { return grabbed(*window); }
};

TEST_F(NightVisionWindow, TheKeyTurnsTheWholeWindowRedAndBackToExactlyTheDay)
{
    ASSERT_NE(nightToggle(), nullptr);
    EXPECT_FALSE(nightToggle()->isChecked());
    const QImage day = shownWindow();
    ASSERT_FALSE(meetsTheNightBound(day));  // the day view has colour to lose

    pressNightKey();
    ASSERT_TRUE(nightToggle()->isChecked());
    EXPECT_TRUE(nightLookOf(*window).on);
    const QImage night = shownWindow();
    EXPECT_EQ(night.size(), day.size());
    EXPECT_TRUE(meetsTheNightBound(night));
    // Black ink on the chart takes the default step's full red.
    EXPECT_EQ(brightestRedIn(grabbed(*named<app::SceneCanvas>("canvas"))),
              charts::nightRedOf(charts::kDefaultNightStep));

    pressNightKey();
    EXPECT_FALSE(nightToggle()->isChecked());
    EXPECT_EQ(shownWindow(), day);
}

TEST_F(NightVisionWindow, ADetailChartWithAnObjectsPanelAndPictureMeetsTheBound)
{
    nightToggle()->trigger();
    pressConstellation("Orion");
    ASSERT_NE(named<app::SceneCanvas>("canvasSeiza"), nullptr);
    pressDeepSkyObject("M42");
    ASSERT_EQ(named<app::SceneCanvas>("canvasM")->itemCount(), 1);
    EXPECT_TRUE(meetsTheNightBound(shownWindow()));
    // The pale picture is not a red glare: its paper went dark.
    const QImage picture = grabbed(*named<app::SceneCanvas>("canvasM"));
    EXPECT_EQ(qRed(picture.pixel(5, 5)), 0);
    EXPECT_GT(qRed(picture.pixel(80, 85)), 0);
    // The panel's text is drawn in the step's full red, readable on black.
    EXPECT_EQ(brightestRedIn(grabbed(*named<app::PanelTextView>("textM"))),
              charts::nightRedOf(charts::kDefaultNightStep));
}

TEST_F(NightVisionWindow, MenusTheCompletionListAndThePrintAndSaveDialogsAreRedToo)
{
    nightToggle()->trigger();

    PanelTextView* panel = named<app::PanelTextView>("textM");
    const QImage contextMenu = grabPopupOpenedBy([panel] {
        QContextMenuEvent press(QContextMenuEvent::Mouse, QPoint(20, 20), panel->mapToGlobal(QPoint(20, 20)));
        QApplication::sendEvent(panel->viewport(), &press);
    });
    ASSERT_FALSE(contextMenu.isNull());
    EXPECT_TRUE(meetsTheNightBound(contextMenu));

    const QImage viewMenu =
        grabPopupOpenedBy([this] { QTest::mouseClick(named<QWidget>("viewMenuButton"), Qt::LeftButton); });
    ASSERT_FALSE(viewMenu.isNull());
    EXPECT_TRUE(meetsTheNightBound(viewMenu));

    SearchBox* search = named<app::SearchBox>("searchBox");
    search->focusField();
    QTest::keyClicks(search->field(), QStringLiteral("M4"));
    QWidget* list = search->completer()->popup();
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); }, 2000));
    EXPECT_TRUE(meetsTheNightBound(grabbed(*list)));
    QTest::keyClick(search->field(), Qt::Key_Escape);

    // The print dialog Ctrl+P opens, shown without waiting for a printer.
    QPrinter printer;
    QPrintDialog printDialog(&printer, window.get());
    printDialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&printDialog));
    EXPECT_TRUE(meetsTheNightBound(grabbed(printDialog)));
    printDialog.close();

    // The save dialog Ctrl+S opens, Qt's own at night, in a folder with a
    // file of every kind it offers and a folder: each kind has its own icon.
    QDir(folder.path()).mkdir(QStringLiteral("charts"));
    for (const char* name : {"orion.pdf", "orion.svg", "orion.png"})
        writeFile(QString::fromLatin1(name), "x");
    QFileDialog saveDialog(window.get(), QStringLiteral("画像として保存"), folder.path(),
                           QStringLiteral("PDF (*.pdf);;SVG (*.svg);;PNG 300dpi (*.png);;すべて (*)"));
    saveDialog.setAcceptMode(QFileDialog::AcceptSave);
    saveDialog.setOption(QFileDialog::DontUseNativeDialog);
    saveDialog.selectNameFilter(QStringLiteral("すべて (*)"));
    saveDialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&saveDialog));
    auto* files = saveDialog.findChild<QAbstractItemView*>(QStringLiteral("listView"));
    ASSERT_NE(files, nullptr);
    // The folder is read in the background: its two folders and five files.
    ASSERT_TRUE(QTest::qWaitFor([files] { return files->model()->rowCount(files->rootIndex()) >= 7; }, 5000));
    // The name field has the focus and shows its caret, drawn by inverting the black under it.
    auto* name = saveDialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setFocus();
    QTest::qWait(50);
    EXPECT_TRUE(meetsTheNightBound(grabbed(saveDialog)));
    saveDialog.close();
}

TEST_F(NightVisionWindow, BrightnessStepsDimTheRedAndAreRememberedWithTheNight)
{
    nightToggle()->trigger();
    auto* dimmest = window->findChild<QAction*>(QStringLiteral("nightBrightness0"));
    ASSERT_NE(dimmest, nullptr);
    dimmest->trigger();
    EXPECT_EQ(nightLookOf(*window).step, 0);
    pressFeaturedObject("M42");
    EXPECT_EQ(brightestRedIn(grabbed(*named<app::SceneCanvas>("canvas"))), charts::nightRedOf(0));
    EXPECT_EQ(brightestRedIn(grabbed(*named<app::PanelTextView>("textM"))), charts::nightRedOf(0));
    EXPECT_TRUE(meetsTheNightBound(shownWindow()));

    window.reset();
    // Night vision ends with its window: the application is back to the day.
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
    EXPECT_NE(QApplication::palette().color(QPalette::Window), QColor(Qt::black));
    openWindow();
    ASSERT_TRUE(nightToggle()->isChecked());
    EXPECT_TRUE(window->findChild<QAction*>(QStringLiteral("nightBrightness0"))->isChecked());
    EXPECT_TRUE(nightLookOf(*window).on);
    EXPECT_EQ(nightLookOf(*window).step, 0);
    EXPECT_TRUE(meetsTheNightBound(shownWindow()));
}

}  // namespace
}  // namespace lumivex::app
