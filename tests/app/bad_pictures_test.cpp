/*
 * Puts unusable files where the window looks for a Messier picture or its credit text, and checks
 * what the panel shows afterwards. For pictures, a good one is shown first and then replaced on
 * disk, so that there is an earlier state for the panel to keep. For credits, the file is made
 * before the window opens, and the panel must start with either its cleaned first line or a
 * fallback line.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <functional>
#include <ostream>

#include "app/window_in_folder.h"
#include "support/bad_pictures.h"
#include "support/case_name.h"
#include "support/console_capture.h"
#include "support/qt_printers.h"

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
    // The cache key identifies the picture's data, so an equal key later means that the very same
    // picture is still held, not one that merely looks alike.
    const qint64 shownPicture = window->shownPicture().cacheKey();
    ASSERT_EQ(named<app::SceneCanvas>("canvasM")->itemCount(), 1);

    // Takes the place of the good file under the same name; pressing the same object again must
    // therefore go back to the disk to notice it.
    GetParam().placeIn(folder.path(), QStringLiteral("M042_icon.jpg"));
    // Begins after the first press, so only the failed showing can supply the one line.
    testing::ConsoleCapture capture;
    pressFeaturedObject("M42");
    const testing::CapturedConsole console = capture.finish();

    const QStringList lines = testing::consoleLines(console.out);
    ASSERT_EQ(lines.size(), 1) << console.out;
    EXPECT_TRUE(lines[0].contains(QStringLiteral("MessierImage/M042_icon.jpg"))) << console.out;
    EXPECT_TRUE(lines[0].contains(QString::fromUtf8(GetParam().reason))) << console.out;
    EXPECT_EQ(panelText(), shownText);
    EXPECT_EQ(window->shownPicture().cacheKey(), shownPicture);
    EXPECT_EQ(named<app::SceneCanvas>("canvasM")->itemCount(), 1);

    // Moving on to a constellation shows that the failure left nothing stuck: the text changes and
    // the detail frame opens.
    pressConstellation("Orion");
    EXPECT_EQ(panelText(), QStringLiteral("Orion\nオリオン\n\n"));
    EXPECT_NE(named<QFrame>("_frame"), nullptr);
}

struct CreditCase {
    const char* name;
    // Makes the credit file at the given path, in whatever form the case needs: a pipe, a link or
    // plain text.
    std::function<void(const QString& path)> make;
    const char* creditLine;  // the line the panel starts with
};

void PrintTo(const CreditCase& c, std::ostream* out)
{
    *out << c.name;
}

class CreditFileTest : public ::testing::WithParamInterface<CreditCase>, public testing::WindowInFolder {
protected:
    void SetUp() override
    {
        WindowInFolder::SetUp();
        writeFile(QStringLiteral("Hip.csv"), testing::kSmallCatalogue);
        QDir(folder.path()).mkdir(QStringLiteral("MessierImage"));
        writeFile(QStringLiteral("MessierImage/M042_icon.jpg"), testing::jpegBytes(40, 20));
        GetParam().make(folder.filePath(QStringLiteral("MessierImage/credit.txt")));
        openWindow();
    }
};

// A pipe as the credit file once blocked the window in open for good.
TEST_P(CreditFileTest, PanelShowsThePictureWithAUsableCreditLine)
{
    pressFeaturedObject("M42");
    const QString shown = panelText();
    // The added line break makes this a match of the whole first line, so leftovers after the
    // expected credit would fail.
    EXPECT_TRUE(shown.startsWith(QString::fromUtf8(GetParam().creditLine) + u'\n')) << shown.toStdString();
    EXPECT_TRUE(shown.contains(u"M42")) << shown.toStdString();
    EXPECT_EQ(named<app::SceneCanvas>("canvasM")->itemCount(), 1);
}

void writeText(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// The pipe and the endless device give the fallback line. In terminal_controls the escape, bell
// and right-to-left override characters are removed while the printable rest stays, giving
// "]0;xPhoto A". The ordinary case keeps only the first of its two lines.
INSTANTIATE_TEST_SUITE_P(
    Files, CreditFileTest,
    ::testing::Values(
        CreditCase{"named_pipe", [](const QString& p) { ::mkfifo(QFile::encodeName(p).constData(), 0600); },
                   "出典：国立天文台"},
        CreditCase{"link_to_dev_zero", [](const QString& p) { QFile::link(QStringLiteral("/dev/zero"), p); },
                   "出典：国立天文台"},
        CreditCase{"terminal_controls",
                   [](const QString& p) {
                       // The literal is split before the A because a hex escape takes every hex
                       // digit that follows, and A is one.
                       writeText(p,
                                 "\x1b]0;x\x07Photo \xE2\x80\xAE"
                                 "A\n");
                   },
                   "]0;xPhoto A"},
        CreditCase{"ordinary", [](const QString& p) { writeText(p, "Photo: Example Observatory\nsecond\n"); },
                   "Photo: Example Observatory"}),
    testing::CaseName());

INSTANTIATE_TEST_SUITE_P(Pictures, BadPictureInWindowTest, ::testing::ValuesIn(testing::badPictures()),
                         testing::CaseName());

}  // namespace
}  // namespace lumivex::app
