/*
 * Tests the main window from start-up to closing: its first state, presses on constellations and
 * deep-sky markers, what would be exported, and descriptions fetched from a service. The fixtures
 * build on one another: WindowFixture fills a folder and opens the window with whatever settings()
 * and client() return, WindowWithService overrides both to point at a loopback server, and its
 * subclasses queue one reply before the window opens. The start-up tests at the end use no
 * fixture, because they need a folder without Hip.csv. Requests run in the event loop, so tests
 * wait for them before reading the panel or the console.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

#include "app/cmake_project_version.h"
#include "app/panel_text_view.h"
#include "app/scene_canvas.h"
#include "app/star_map_base.h"
#include "app/window_in_folder.h"
#include "info/stream_planner.h"
#include "support/console_capture.h"
#include "support/fake_http_server.h"
#include "support/service_faults.h"

namespace lumivex::app {
namespace {

// A working folder with a tiny catalogue and one picture, as a user's would look.
class WindowFixture : public testing::WindowInFolder {
protected:
    // Calls settings() and client() from SetUp and not from a constructor, since only then do the
    // overrides of a derived fixture take effect. The files are written before openWindow(), which
    // reads them.
    void SetUp() override
    {
        WindowInFolder::SetUp();
        writeFile("Hip.csv",
                  "hip,a,b,c,mag,ra,dec\n"
                  "1,,,,0.5,88.79,7.41\n"   // Betelgeuse
                  "2,,,,0.2,78.63,-8.20\n"  // Rigel
                  "3,,,,6.5,83.0,-5.0\n"    // faint, only in the detail chart
                  "4,,,,2.0,10.0\n");       // too few fields: skipped
        QDir(folder.path()).mkdir("MessierImage");
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::darkBlue);
        ASSERT_TRUE(picture.save(folder.path() + "/MessierImage/M042_icon.jpg", "JPG"));
        openWindow(settings(), client());
    }

    virtual data::SettingsValues settings() const { return {}; }
    // With no planner nothing is asked, and a pressed constellation shows just its names.
    virtual std::shared_ptr<info::StreamPlanner> client() const { return nullptr; }
};

TEST_F(WindowFixture, OpensWithTitleSizeAndAnOverviewChart)
{
    const session::ChartSession& session = window->session();
    // The fixed title first, then the version set in CMake.
    const QString version = testing::cmakeProjectVersion();
    ASSERT_FALSE(version.isEmpty());
    EXPECT_EQ(window->windowTitle(),
              QStringLiteral("簡易Lumivex(Lumivex1.1.20260210)  バージョン ") + version);
    EXPECT_EQ(window->size(), QSize(1280, 768));
    // The row count takes in the heading and the short row: 1 + 4 = 5. Of these, three become
    // stars.
    EXPECT_EQ(session.catalogueRowCount(), 5);
    EXPECT_EQ(session.catalogue().stars().size(), 3u);
    EXPECT_EQ(session.inputs().constellationNameTbl.size(), 90u);
    EXPECT_EQ(session.inputs().constellationLineTbl.size(), 674u);
    EXPECT_EQ(session.inputs().MessierTbl.size(), 28u);
    EXPECT_EQ(session.inputs().NGCTbl.size(), 117u);
    EXPECT_EQ(session.inputs().starNameTbl.size(), 33u);
    EXPECT_EQ(session.shown().kind, session::ShownChart::Kind::Overview);
    // These frames belong to the detail chart, so their absence shows that the window starts with
    // the overview alone.
    EXPECT_EQ(named<QFrame>("_frame"), nullptr);
    EXPECT_EQ(named<QFrame>("_frame2"), nullptr);
    EXPECT_EQ(named<app::SceneCanvas>("canvasM")->size(), QSize(170, 170));
    EXPECT_EQ(named<app::SceneCanvas>("canvas")->size(), QSize(1020, 720));
    EXPECT_EQ(named<app::SceneCanvas>("canvasmag")->itemCount(), 14);
    EXPECT_TRUE(panelText().isEmpty());
}

TEST_F(WindowFixture, RedisplayKeepsTheSameChart)
{
    const int items = named<app::SceneCanvas>("canvas")->itemCount();
    // A copy, so that it keeps the boxes from before the chart is drawn again.
    const charts::HitBoxTable boxes = window->constellationNameNo();
    // Pressed twice, so that a chart drawn over the old one without clearing it would show up as a
    // growing item count.
    pressRedisplay();
    pressRedisplay();
    EXPECT_EQ(named<app::SceneCanvas>("canvas")->itemCount(), items);
    EXPECT_EQ(window->constellationNameNo(), boxes);
}

TEST_F(WindowFixture, PressingOrionShowsItsNamesAndTheDetailChartAndRedisplayRemovesIt)
{
    pressConstellation("Orion");
    EXPECT_EQ(panelText(), QStringLiteral("Orion\nオリオン\n\n"));
    ASSERT_NE(named<QFrame>("_frame"), nullptr);
    ASSERT_NE(named<QFrame>("_frame2"), nullptr);
    EXPECT_TRUE(named<QFrame>("_frame")->isVisible());
    EXPECT_EQ(named<app::SceneCanvas>("canvasSeiza")->size(), QSize(900, 720));
    EXPECT_EQ(named<app::SceneCanvas>("canvas13mag")->itemCount(), 22);
    const session::ShownChart& shown = window->session().shown();
    EXPECT_EQ(shown.kind, session::ShownChart::Kind::Detail);
    EXPECT_EQ(shown.detailWindow.radPos, 50.0);
    // Row 0 is left out of the check; the rows from 1 on must each have a box in the detail chart.
    for (std::size_t row = 1; row < window->ngcNo().size(); ++row)
        EXPECT_TRUE(window->ngcNo()[row].has_value()) << row;

    pressRedisplay();
    // The frames and the canvas inside must be gone, not just hidden, since other tests take their
    // presence as the sign of an open detail chart.
    EXPECT_EQ(named<QFrame>("_frame"), nullptr);
    EXPECT_EQ(named<QFrame>("_frame2"), nullptr);
    EXPECT_EQ(named<app::SceneCanvas>("canvasSeiza"), nullptr);
    EXPECT_EQ(window->session().shown().kind, session::ShownChart::Kind::Overview);
}

TEST_F(WindowFixture, PrintingAndSavingTakeTheChartShown)
{
    EXPECT_TRUE(window->chartToExport().isOverview());
    pressConstellation("Orion");
    const charts::ChartChoice orion = window->chartToExport();
    // Fatal, because constellationRow is read next and means something only for a detail chart.
    ASSERT_FALSE(orion.isOverview());
    EXPECT_EQ(window->session().constellation(orion.constellationRow).latinName, "Orion");
    pressRedisplay();
    EXPECT_TRUE(window->chartToExport().isOverview());
}

TEST_F(WindowFixture, DeepSkyMarkerInTheDetailChartShowsPictureFactsAndCoordinates)
{
    pressConstellation("Orion");
    pressDeepSkyObject("M42");
    EXPECT_EQ(panelText(),
              QStringLiteral("出典：国立天文台\n\nM42\nオリオン座\n散光星雲\n等級4.0\n(オリオン大星雲)\n"
                             "赤経 05h 35m\n赤緯 -05°23′"));
    // The number in the file name is padded to three digits: M42 gives M042.
    EXPECT_EQ(window->pictureFile(), QStringLiteral("M042_icon.jpg"));
    // The file is 40 by 20 but is shown at 170 by 170, the full size of canvasM.
    EXPECT_EQ(window->shownPicture().size(), QSize(170, 170));
    EXPECT_EQ(named<app::SceneCanvas>("canvasM")->itemCount(), 1);
}

TEST_F(WindowFixture, FeaturedMessierMarkerShowsSevenLinesAndAMissingPictureKeepsThePanel)
{
    pressFeaturedObject("M42");
    // Seven lines, counting the blank one: unlike the marker in the detail chart, this one adds no
    // RA and Dec.
    const QString shown = panelText();
    EXPECT_EQ(shown,
              QStringLiteral("出典：国立天文台\n\nM42\nオリオン座\n散光星雲\n等級4.0\n(オリオン大星雲)"));

    // M1 has no picture in this folder: nothing changes.
    pressFeaturedObject("M1");
    EXPECT_EQ(panelText(), shown);
    // pictureFile() names the file last looked for, even when it was not found, so it can differ
    // from the picture still on the canvas.
    EXPECT_EQ(window->pictureFile(), QStringLiteral("M001_icon.jpg"));
    EXPECT_EQ(named<app::SceneCanvas>("canvasM")->itemCount(), 1);
}

// A service on the loopback server, asked as the window asks it.
class WindowWithService : public WindowFixture {
protected:
    data::SettingsValues settings() const override
    {
        // The service, the model and the keyword. The last two come back in the request: m1 as its
        // model, and 神話 inside the question.
        return {QStringLiteral("openai"), QStringLiteral("m1"), QStringLiteral("神話")};
    }
    std::shared_ptr<info::StreamPlanner> client() const override
    {
        return testing::plannerFor(testing::ServiceKind::OpenAi, server);
    }

    void pressOrion() { pressConstellation("Orion"); }

    // The question of the one request the server received.
    QJsonObject askedOnce() const
    {
        // ASSERT macros return without a value and cannot be used in a function that returns one,
        // so this only records the failure. The check for an empty list then keeps front() from
        // being called on it.
        EXPECT_EQ(server.requests().size(), 1u);
        if (server.requests().empty())
            return {};
        return QJsonDocument::fromJson(server.requests().front().body).object();
    }

    testing::FakeHttpServer server;
};

class WindowWithAnsweringService : public WindowWithService {
protected:
    // The reply is queued before the window exists, so it is ready for the first request. In the
    // raw strings \n stays as two characters, which JSON reads as a line break inside the answer.
    void SetUp() override
    {
        // A local server that does not stream: one plain JSON reply.
        server.enqueue(
            testing::CannedResponse::json(200, R"({"choices":[{"index":0,"message":{"role":"assistant",)"
                                               R"("content":"## 冬の星座\n\n**三つ星**が目印です。"}}]})"));
        WindowWithService::SetUp();
    }
};

TEST_F(WindowWithAnsweringService, PressingOrionAsksOnceShowsTheAnswerThenTheDetailChart)
{
    pressOrion();
    // Runs the event loop until the request is over; the panel does not hold the answer before
    // that.
    ASSERT_TRUE(waitForDescription());
    const QJsonObject asked = askedOnce();
    EXPECT_EQ(asked.value("model").toString(), QStringLiteral("m1"));
    EXPECT_EQ(asked.value("messages").toArray().at(0).toObject().value("content").toString(),
              QStringLiteral("オリオン座について神話を含め300文字くらいで教えて"));
    // The names as they are, the answer read as Markdown: no signs left.
    EXPECT_EQ(panelText(), QStringLiteral("Orion,オリオン\n\n冬の星座\n三つ星が目印です。"));
    // Block 0 holds the names, block 1 is blank and block 2 is the heading. Level 2 shows that ##
    // was read as a heading and not merely stripped.
    EXPECT_EQ(
        named<app::PanelTextView>("textM")->document()->findBlockByNumber(2).blockFormat().headingLevel(), 2);
    EXPECT_NE(named<QFrame>("_frame"), nullptr);
    EXPECT_EQ(named<app::SceneCanvas>("canvasM")->itemCount(), 0);
}

class WindowWithFailingService : public WindowWithService {
protected:
    // A 401 with an error body, which reaches the user twice: in the console lines and in the
    // panel.
    void SetUp() override
    {
        server.enqueue(testing::CannedResponse::json(401, R"({"error":{"message":"bad key"}})"));
        WindowWithService::SetUp();
    }
};

TEST_F(WindowWithFailingService, AFailedRequestShowsTheNamesPanelAndStillTheChart)
{
    // Begins before the press, so that nothing the request prints is missed.
    testing::ConsoleCapture capture;
    pressOrion();
    ASSERT_TRUE(waitForDescription());
    const QStringList lines = testing::consoleLines(capture.finish().out);
    ASSERT_EQ(lines.size(), 3) << lines.join(u'|').toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("エラーが発生しました。"));
    EXPECT_EQ(lines[1], QStringLiteral("インターネット接続、APIキー、モデル等を確認してください。"));
    EXPECT_TRUE(lines[2].contains(QStringLiteral("401"))) << lines[2].toStdString();
    // The names, and one quiet line on why no description came.
    const QString shown = panelText();
    const QString names = QStringLiteral("Orion\nオリオン\n\n");
    EXPECT_TRUE(shown.startsWith(names + QStringLiteral("説明を取得できませんでした: ")))
        << shown.toStdString();
    EXPECT_FALSE(shown.sliced(names.size()).contains(u'\n')) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("401"))) << shown.toStdString();
    // The failure must not cost the user the chart: it opens all the same.
    EXPECT_NE(named<QFrame>("_frame"), nullptr);
}

class WindowWithSilentService : public WindowWithService {
protected:
    void SetUp() override
    {
        // The server takes the request and never answers, which keeps it pending for as long as
        // the test needs.
        server.enqueue(testing::CannedResponse::silence());
        WindowWithService::SetUp();
    }
};

TEST_F(WindowWithSilentService, ClosingTheWindowDuringARequestEndsItWithoutAWord)
{
    testing::ConsoleCapture capture;
    pressOrion();
    // Closing before the request arrives would test nothing, so the event loop runs until the
    // server has it.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !server.requests().empty(); }));
    EXPECT_TRUE(window->description().isAsking());
    // The detail chart is up while the request is still pending, so it does not wait for the
    // answer.
    EXPECT_NE(named<QFrame>("_frame"), nullptr);
    window->close();
    window.reset();
    // Gives anything still queued by the ended request time to print; checking at once could miss
    // a late line.
    QTest::qWait(50);
    EXPECT_EQ(capture.finish().out, "");
}

TEST(WindowStartup, AMissingCatalogueStopsConstruction)
{
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    // The second case below reads Hip.csv by a relative name, so the empty folder has to be the
    // current one, or a catalogue lying where the tests run could be found.
    QDir::setCurrent(folder.path());
    const session::WindowFiles files = session::WindowFiles::inFolder(folder.path());
    // Both ways of loading must end in the same error: the window reading the file itself, and a
    // read begun earlier whose failure comes out only when the window asks for the stars.
    EXPECT_THROW(StarMapBase(data::SettingsValues{}, nullptr, files), StartupError);
    EXPECT_THROW(StarMapBase(data::SettingsValues{}, nullptr, files,
                             std::make_unique<data::CatalogueReadAhead>("Hip.csv")),
                 StartupError);
    // The current folder belongs to the whole process and this one is about to be deleted.
    // EXPECT_THROW does not end the test on failure, so this line is reached either way.
    QDir::setCurrent(previous);
}

TEST(WindowStartup, StarsComeFromTheReadStartUpBegan)
{
    // No Hip.csv here: the window must take the stars it is given.
    QTemporaryDir folder;
    QFile stars(folder.filePath(QStringLiteral("stars.csv")));
    ASSERT_TRUE(stars.open(QIODevice::WriteOnly));
    ASSERT_EQ(stars.write(testing::kSmallCatalogue), testing::kSmallCatalogue.size());
    // Closing writes out what is still buffered; the read that starts next opens the file on its
    // own.
    stars.close();
    const StarMapBase window(data::SettingsValues{}, nullptr, session::WindowFiles::inFolder(folder.path()),
                             std::make_unique<data::CatalogueReadAhead>(stars.fileName().toStdString()));
    ASSERT_EQ(window.session().catalogue().stars().size(), 3u);
    // Checks a star's values as well as the count, to show that the columns were read from the
    // file given.
    EXPECT_EQ(window.session().catalogue().stars()[1].magnitude, 0.18);
    EXPECT_EQ(window.session().catalogue().stars()[1].raDeg, 78.63);
}

}  // namespace
}  // namespace lumivex::app
