#include <gtest/gtest.h>

#include "app/window_in_folder.h"
#include "support/bad_pictures.h"
#include "support/console_capture.h"
#include "support/qt_printers.h"
#include "support/case_name.h"

// A picture that cannot be shown leaves the panel as it was, says which file
// failed in one console line, and the window goes on working.
namespace lumivex::app {
namespace {

class BadPictureInWindowTest : public ::testing::WithParamInterface<testing::BadPicture>,
                               public testing::WindowInFolder {
protected:
    void SetUp() override
    {
        WindowInFolder::SetUp();
        writeFile(QStringLiteral("Hip.csv"), testing::kSmallCatalogue);
        QDir(folder.path()).mkdir(QStringLiteral("MessierImage"));
        writeFile(QStringLiteral("MessierImage/M042_icon.jpg"), testing::jpegBytes(40, 20));
        openWindow();
    }
};

TEST_P(BadPictureInWindowTest, PanelKeepsItsPictureAndTextAndOneLineNamesTheFile)
{
    pressFeaturedObject("M42");
    const QString shownText = panelText();
    ASSERT_TRUE(shownText.contains(u"M42")) << shownText.toStdString();
    const qint64 shownPicture = window->imgphoto.cacheKey();
    ASSERT_EQ(window->canvasM->itemCount(), 1);

    GetParam().placeIn(folder.path(), QStringLiteral("M042_icon.jpg"));
    testing::ConsoleCapture capture;
    pressFeaturedObject("M42");
    const testing::CapturedConsole console = capture.finish();

    const QStringList lines = testing::consoleLines(console.out);
    ASSERT_EQ(lines.size(), 1) << console.out;
    EXPECT_TRUE(lines[0].contains(QStringLiteral("MessierImage/M042_icon.jpg"))) << console.out;
    EXPECT_TRUE(lines[0].contains(QString::fromUtf8(GetParam().reason))) << console.out;
    EXPECT_EQ(panelText(), shownText);
    EXPECT_EQ(window->imgphoto.cacheKey(), shownPicture);
    EXPECT_EQ(window->canvasM->itemCount(), 1);

    pressConstellation("Orion");
    EXPECT_EQ(panelText(), QStringLiteral("Orion\nオリオン\n\n"));
    EXPECT_FALSE(window->_frame.isNull());
}

INSTANTIATE_TEST_SUITE_P(Pictures, BadPictureInWindowTest, ::testing::ValuesIn(testing::badPictures()),
                         testing::CaseName());

}  // namespace
}  // namespace lumivex::app
