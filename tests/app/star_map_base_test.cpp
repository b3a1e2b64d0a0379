#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

#include "app/panel_text_view.h"
#include "app/scene_canvas.h"
#include "app/star_map_base.h"
#include "app/window_in_folder.h"
#include "info/description_client.h"

namespace lumivex::app {
namespace {

// A working folder with a tiny catalogue and one picture, as a user's would look.
class WindowFixture : public testing::WindowInFolder {
protected:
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
    virtual std::shared_ptr<info::DescriptionClient> client() const { return nullptr; }
};

TEST_F(WindowFixture, OpensWithTitleSizeAndAnOverviewChart)
{
    const session::ChartSession& session = window->session();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("簡易Lumivex(Lumivex1.1.20260210)"));
    EXPECT_EQ(window->size(), QSize(1280, 768));
    EXPECT_EQ(session.catalogueRowCount(), 5);
    EXPECT_EQ(session.catalogue().stars().size(), 3u);
    EXPECT_EQ(session.inputs().constellationNameTbl.size(), 90u);
    EXPECT_EQ(session.inputs().constellationLineTbl.size(), 674u);
    EXPECT_EQ(session.inputs().MessierTbl.size(), 28u);
    EXPECT_EQ(session.inputs().NGCTbl.size(), 117u);
    EXPECT_EQ(session.inputs().starNameTbl.size(), 33u);
    EXPECT_EQ(session.shown().kind, session::ShownChart::Kind::Overview);
    EXPECT_TRUE(window->_frame.isNull());
    EXPECT_TRUE(window->_frame2.isNull());
    EXPECT_EQ(window->canvasM->size(), QSize(170, 170));
    EXPECT_EQ(window->canvas->size(), QSize(1020, 720));
    EXPECT_EQ(window->canvasmag->itemCount(), 14);
    EXPECT_TRUE(panelText().isEmpty());
}

TEST_F(WindowFixture, RedisplayKeepsTheSameChart)
{
    const int items = window->canvas->itemCount();
    const charts::HitBoxTable boxes = window->constellationNameNo();
    pressRedisplay();
    pressRedisplay();
    EXPECT_EQ(window->canvas->itemCount(), items);
    EXPECT_EQ(window->constellationNameNo(), boxes);
}

TEST_F(WindowFixture, PressingOrionShowsItsNamesAndTheDetailChartAndRedisplayRemovesIt)
{
    pressConstellation("Orion");
    EXPECT_EQ(panelText(), QStringLiteral("Orion\nオリオン\n\n"));
    ASSERT_FALSE(window->_frame.isNull());
    ASSERT_FALSE(window->_frame2.isNull());
    EXPECT_TRUE(window->_frame->isVisible());
    EXPECT_EQ(window->canvasSeiza->size(), QSize(900, 720));
    EXPECT_EQ(window->canvas13mag->itemCount(), 22);
    const session::ShownChart& shown = window->session().shown();
    EXPECT_EQ(shown.kind, session::ShownChart::Kind::Detail);
    EXPECT_EQ(shown.detailWindow.radPos, 50.0);
    for (std::size_t row = 1; row < window->ngcNo().size(); ++row)
        EXPECT_TRUE(window->ngcNo()[row].has_value()) << row;

    pressRedisplay();
    EXPECT_TRUE(window->_frame.isNull());
    EXPECT_TRUE(window->_frame2.isNull());
    EXPECT_TRUE(window->canvasSeiza.isNull());
    EXPECT_EQ(window->session().shown().kind, session::ShownChart::Kind::Overview);
}

TEST_F(WindowFixture, PrintingAndSavingTakeTheChartShown)
{
    EXPECT_TRUE(window->chartToExport().isOverview());
    pressConstellation("Orion");
    const charts::ChartChoice orion = window->chartToExport();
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
    EXPECT_EQ(window->imageM, QStringLiteral("M042_icon.jpg"));
    EXPECT_EQ(window->imgphoto.size(), QSize(170, 170));
    EXPECT_EQ(window->canvasM->itemCount(), 1);
}

TEST_F(WindowFixture, FeaturedMessierMarkerShowsSevenLinesAndAMissingPictureKeepsThePanel)
{
    pressFeaturedObject("M42");
    const QString shown = panelText();
    EXPECT_EQ(shown,
              QStringLiteral("出典：国立天文台\n\nM42\nオリオン座\n散光星雲\n等級4.0\n(オリオン大星雲)"));

    // M1 has no picture in this folder: nothing changes.
    pressFeaturedObject("M1");
    EXPECT_EQ(panelText(), shown);
    EXPECT_EQ(window->imageM, QStringLiteral("M001_icon.jpg"));
    EXPECT_EQ(window->canvasM->itemCount(), 1);
}

// A service that answers from a script and remembers what it was asked.
class ScriptedService final : public info::DescriptionClient {
public:
    explicit ScriptedService(info::DescriptionResult answer) : answer_(std::move(answer)) {}
    info::DescriptionResult describe(const QString& model, const QString& prompt) override
    {
        asked.push_back({model, prompt});
        return answer_;
    }
    std::vector<std::pair<QString, QString>> asked;

private:
    info::DescriptionResult answer_;
};

class WindowWithService : public WindowFixture {
protected:
    data::SettingsValues settings() const override
    {
        return {QStringLiteral("openai"), QStringLiteral("m1"), QStringLiteral("神話")};
    }
    std::shared_ptr<info::DescriptionClient> client() const override { return service; }

    void pressOrion() { pressConstellation("Orion"); }

    std::shared_ptr<ScriptedService> service;
};

class WindowWithAnsweringService : public WindowWithService {
protected:
    void SetUp() override
    {
        service = std::make_shared<ScriptedService>(
            info::DescriptionResult::success(QStringLiteral("## 冬の星座\n\n**三つ星**が目印です。")));
        WindowWithService::SetUp();
    }
};

TEST_F(WindowWithAnsweringService, PressingOrionAsksOnceShowsTheAnswerThenTheDetailChart)
{
    pressOrion();
    ASSERT_EQ(service->asked.size(), 1u);
    EXPECT_EQ(service->asked[0].first, QStringLiteral("m1"));
    EXPECT_EQ(service->asked[0].second, QStringLiteral("オリオン座について神話を含め300文字くらいで教えて"));
    // The names as they are, the answer read as Markdown: no signs left.
    EXPECT_EQ(panelText(), QStringLiteral("Orion,オリオン\n\n冬の星座\n三つ星が目印です。"));
    EXPECT_EQ(window->textM->document()->findBlockByNumber(2).blockFormat().headingLevel(), 2);
    EXPECT_FALSE(window->_frame.isNull());
    EXPECT_EQ(window->canvasM->itemCount(), 0);
}

class WindowWithFailingService : public WindowWithService {
protected:
    void SetUp() override
    {
        service =
            std::make_shared<ScriptedService>(info::DescriptionResult::failed(QStringLiteral("HTTP 401")));
        WindowWithService::SetUp();
    }
};

TEST_F(WindowWithFailingService, AFailedRequestShowsTheNamesPanelAndStillTheChart)
{
    ::testing::internal::CaptureStdout();
    pressOrion();
    EXPECT_EQ(
        ::testing::internal::GetCapturedStdout(),
        "エラーが発生しました。\nインターネット接続、APIキー、モデル等を確認してください。\n HTTP 401\n");
    EXPECT_EQ(panelText(), QStringLiteral("Orion\nオリオン\n\n"));
    EXPECT_FALSE(window->_frame.isNull());
}

class WindowWithCancelledService : public WindowWithService {
protected:
    void SetUp() override
    {
        info::DescriptionResult cancelled =
            info::DescriptionResult::failed(QStringLiteral("要求を取り消しました"));
        cancelled.cancelled = true;
        service = std::make_shared<ScriptedService>(cancelled);
        WindowWithService::SetUp();
    }
};

TEST_F(WindowWithCancelledService, ARequestCancelledByTheProgramEndingDrawsNothing)
{
    pressOrion();
    EXPECT_TRUE(panelText().isEmpty());
    EXPECT_TRUE(window->_frame.isNull());
}

TEST(WindowStartup, AMissingCatalogueStopsConstruction)
{
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    EXPECT_THROW(StarMapBase(data::SettingsValues{}, nullptr), StartupError);
    QDir::setCurrent(previous);
}

}  // namespace
}  // namespace lumivex::app
