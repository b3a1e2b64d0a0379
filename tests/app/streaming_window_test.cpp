/*
 * Drives the viewer window against a fake HTTP server and checks its panel text, its console
 * output and the number of requests the server got. Helpers turn a list of texts into an event
 * stream with one event per text; a test queues such streams, opens the window on a folder holding
 * a small catalogue, presses a constellation and waits. Answers persist in that folder, so a test
 * can reopen the window to see what was kept. A panel ending in the dated line came from the
 * store; one without it was just fetched.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>

#include "app/window_in_folder.h"
#include "info/openai_stream_planner.h"
#include "support/console_capture.h"
#include "support/fake_http_server.h"
#include "support/service_faults.h"

// The window asks about a constellation without waiting: the chart comes at
// once, the answer piece by piece, and a complete answer is kept for next time.
namespace lumivex::app {
namespace {

using testing::CannedResponse;
using testing::ServiceKind;

const QString orionHead = QStringLiteral("Orion,オリオン\n\n");
const QStringList pieces = {QStringLiteral("オリオン座は"), QStringLiteral("冬の夜空の"),
                            QStringLiteral("狩人です。"), QStringLiteral("三つ星が目印。")};

// Compact JSON string literal for the text, quotes and escapes included. It is built as a
// one-element array because a QJsonDocument holds an array or object, and the brackets are then
// cut off: a"b gives the 8 bytes ["a\"b"], of which the middle 6 are returned.
QByteArray jsonText(const QString& text)
{
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.sliced(1, array.size() - 2);
}

// One piece in the shape of OpenAI's chat completion stream.
QByteArray openAiEvent(const QString& text)
{
    return R"(data: {"object":"chat.completion.chunk","choices":[{"index":0,"delta":{"content":)" +
           jsonText(text) + "}}]}\n\n";
}

// One chunk per text, so that a held response can be let out piece by piece. Without the [DONE]
// event the stream ends as if cut off.
std::vector<QByteArray> chunksOf(const QStringList& texts, bool withDone = true)
{
    std::vector<QByteArray> chunks;
    for (const QString& text : texts)
        chunks.push_back(openAiEvent(text));
    if (withDone)
        chunks.push_back("data: [DONE]\n\n");
    return chunks;
}

CannedResponse streamOf(const QStringList& texts, bool withDone = true)
{
    return CannedResponse::stream("text/event-stream", chunksOf(texts, withDone));
}

// Written out by hand: the quiet line under a kept answer.
QString fetchedTodayLine()
{
    return QStringLiteral("（") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) +
           QStringLiteral(" に取得した説明）");
}

class StreamingWindowTest : public testing::WindowInFolder {
protected:
    void SetUp() override
    {
        // gtest calls only the most derived SetUp, so the base's has to be called here, before the
        // catalogue is written.
        WindowInFolder::SetUp();
        writeFile(QStringLiteral("Hip.csv"), testing::kSmallCatalogue);
    }

    void openWithService()
    {
        openWindow({QStringLiteral("openai"), QStringLiteral("gpt-4o-mini"), QStringLiteral("神話")},
                   testing::plannerFor(ServiceKind::OpenAi, server));
    }

    // Presses Orion and lets the answer arrive in full.
    void askAboutOrion(Qt::KeyboardModifiers keys = {})
    {
        pressConstellation("Orion", keys);
        // A failed ASSERT leaves only this helper; the calling test goes on to its own checks.
        ASSERT_TRUE(waitForDescription());
    }

    testing::FakeHttpServer server;
};

TEST_F(StreamingWindowTest, PiecesAppearInOrderWhileTheChartIsAlreadyDrawn)
{
    CannedResponse held = streamOf(pieces);
    // The first chunk goes out unasked; each later one waits for releaseNextChunk(), which stops
    // the stream at a known point.
    held.chunksOnRelease = true;
    server.enqueue(std::move(held));
    openWithService();

    QElapsedTimer sinceThePress;
    sinceThePress.start();
    pressConstellation("Orion");
    // Nothing has reached the server yet, and the chart is there.
    EXPECT_TRUE(server.requests().empty());
    ASSERT_NE(named<app::SceneCanvas>("canvasSeiza"), nullptr);
    EXPECT_GT(named<app::SceneCanvas>("canvasSeiza")->itemCount(), 0);
    EXPECT_EQ(panelText(), orionHead + QStringLiteral("説明を問い合わせています…"));

    const QString whole = orionHead + pieces.join(QString());
    QString expected = orionHead;
    for (qsizetype piece = 0; piece < pieces.size(); ++piece) {
        expected += pieces[piece];
        // Each wait is for the exact text. The next chunk is released only after this one has been
        // seen, so no intermediate state can be skipped; the first piece must also have replaced
        // the asking line.
        ASSERT_TRUE(QTest::qWaitFor([&] { return panelText() == expected; })) << panelText().toStdString();
        if (piece == 0)
            RecordProperty("first_text_ms", static_cast<int>(sinceThePress.elapsed()));
        // A midpoint: a proper prefix of the whole, and the request goes on.
        EXPECT_TRUE(whole.startsWith(panelText()));
        // On the last pass the panel already equals the whole text, which the + 1 allows; the
        // request still runs then because [DONE] has not been released.
        EXPECT_LT(panelText().size(), whole.size() + 1);
        EXPECT_TRUE(window->description().isAsking());
        server.releaseNextChunk();
    }
    server.releaseNextChunk();  // the closing chunk
    ASSERT_TRUE(waitForDescription());
    EXPECT_EQ(panelText(), whole);
}

TEST_F(StreamingWindowTest, RedisplayLeavesTheAnswerArrivingIntoThePanel)
{
    CannedResponse held = streamOf(pieces);
    held.chunksOnRelease = true;
    server.enqueue(std::move(held));
    openWithService();
    pressConstellation("Orion");
    ASSERT_TRUE(QTest::qWaitFor([this] { return panelText() == orionHead + pieces[0]; }));

    pressRedisplay();
    // The chart is gone while three pieces are still held back, so the rest arrives with no chart
    // open.
    EXPECT_EQ(named<QFrame>("_frame"), nullptr);
    // Four releases: the three remaining pieces and [DONE].
    for (qsizetype chunk = 0; chunk < pieces.size(); ++chunk)
        server.releaseNextChunk();
    ASSERT_TRUE(waitForDescription());
    EXPECT_EQ(panelText(), orionHead + pieces.join(QString()));
}

TEST_F(StreamingWindowTest, ASecondPressAnswersFromTheStoreWithoutAsking)
{
    server.enqueue(streamOf(pieces));
    openWithService();
    askAboutOrion();
    pressRedisplay();

    pressConstellation("Orion");
    ASSERT_TRUE(waitForDescription());
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(panelText(), orionHead + pieces.join(QString()) + u'\n' + fetchedTodayLine());
    EXPECT_NE(named<QFrame>("_frame"), nullptr);
}

TEST_F(StreamingWindowTest, AKeptAnswerNeedsNoNetworkInTheNextViewer)
{
    server.enqueue(streamOf(pieces));
    openWithService();
    askAboutOrion();
    window.reset();

    // The next viewer's service is nowhere to be reached.
    openWindow({QStringLiteral("openai"), QStringLiteral("gpt-4o-mini"), QStringLiteral("神話")},
               std::make_shared<info::OpenAiStreamPlanner>(info::OpenAiStreamPlanner::Connection{
                   testing::kEchoedKey, QStringLiteral("http://127.0.0.1:%1/v1").arg(testing::closedPort()),
                   testing::quickHttpOptions()}));
    // A failed request prints an error line, so empty output means that none was tried.
    testing::ConsoleCapture capture;
    pressConstellation("Orion");
    ASSERT_TRUE(waitForDescription());
    EXPECT_EQ(capture.finish().out, "");
    EXPECT_EQ(panelText(), orionHead + pieces.join(QString()) + u'\n' + fetchedTodayLine());
}

TEST_F(StreamingWindowTest, ADifferentKeywordIsAskedAgain)
{
    // Only the keyword differs between the two viewers. Were it not part of the lookup, the second
    // press would show the first answer with its dated line and the count would stay at 1.
    server.enqueue(streamOf(pieces));
    server.enqueue(streamOf({QStringLiteral("星の名前の話。")}));
    openWithService();
    askAboutOrion();
    window.reset();

    openWindow({QStringLiteral("openai"), QStringLiteral("gpt-4o-mini"), QStringLiteral("星の名前")},
               testing::plannerFor(ServiceKind::OpenAi, server));
    askAboutOrion();
    EXPECT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(panelText(), orionHead + QStringLiteral("星の名前の話。"));
}

TEST_F(StreamingWindowTest, ANewPressCancelsTheRunningRequest)
{
    CannedResponse held = streamOf(pieces);
    held.chunksOnRelease = true;
    server.enqueue(std::move(held));
    // Queued in the order of the requests: Orion, held and later cancelled; Gemini; Orion again,
    // complete.
    server.enqueue(streamOf({QStringLiteral("ふたご座の話。")}));
    server.enqueue(streamOf(pieces));
    openWithService();
    pressConstellation("Orion");
    ASSERT_TRUE(QTest::qWaitFor([this] { return panelText() == orionHead + pieces[0]; }));

    pressRedisplay();
    pressConstellation("Gemini");
    ASSERT_TRUE(waitForDescription());
    EXPECT_TRUE(panelText().startsWith(QStringLiteral("Gemini,"))) << panelText().toStdString();
    EXPECT_TRUE(panelText().endsWith(QStringLiteral("\n\nふたご座の話。"))) << panelText().toStdString();
    // Orion's half answer was dropped, not kept: asking again goes to the server.
    pressRedisplay();
    askAboutOrion();
    EXPECT_EQ(server.requests().size(), 3u);
    EXPECT_EQ(panelText(), orionHead + pieces.join(QString()));
}

TEST_F(StreamingWindowTest, ACutStreamKeepsItsTextSaysSoAndIsNotKept)
{
    // Closed before OpenAI's closing event.
    server.enqueue(streamOf(pieces.mid(0, 2), false));
    server.enqueue(streamOf(pieces));
    openWithService();
    testing::ConsoleCapture capture;
    askAboutOrion();
    const QStringList lines = testing::consoleLines(capture.finish().out);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines[0], QStringLiteral("エラーが発生しました。"));
    EXPECT_EQ(panelText(), orionHead + pieces[0] + pieces[1] + QStringLiteral("\n（途中で切れました）"));

    pressRedisplay();
    askAboutOrion();
    EXPECT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(panelText(), orionHead + pieces.join(QString()));
}

TEST_F(StreamingWindowTest, ACorruptAnswersFileOnlyStopsKeeping)
{
    // 4096 bytes of the letter Z, which no SQLite header begins with, so the file cannot be opened
    // as a database.
    const QByteArray damaged(4096, '\x5a');
    writeFile(QStringLiteral("answers.sqlite"), damaged);
    server.enqueue(streamOf(pieces));
    openWithService();

    testing::ConsoleCapture capture;
    askAboutOrion();
    pressRedisplay();
    askAboutOrion();
    const QStringList lines = testing::consoleLines(capture.finish().out);
    // Two presses, one notice: the unusable store is reported once, and both answers still come
    // from the service.
    ASSERT_EQ(lines.size(), 1) << lines.join(u'|').toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("説明の保存ファイルを使えないため")))
        << lines[0].toStdString();
    EXPECT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(panelText(), orionHead + pieces.join(QString()));
    QFile file(answersPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), damaged);
}

TEST_F(StreamingWindowTest, TheKeyIsNeverKept)
{
    // An answer that echoes the key back.
    server.enqueue(streamOf({QStringLiteral("鍵は "), testing::kEchoedKey, QStringLiteral(" です。")}));
    openWithService();
    askAboutOrion();
    // Eight characters from inside the key, so that a copy with only its ends masked would be
    // found too.
    EXPECT_FALSE(panelText().contains(testing::kEchoedKey.mid(3, 8)));
    window.reset();  // the connection closes and the log is folded into the file

    QByteArray kept;
    // With SQLite's write-ahead log, rows may still be in the -wal file, so both are read; a file
    // that is absent adds nothing.
    for (const QString& suffix : {QString(), QStringLiteral("-wal")}) {
        QFile file(answersPath() + suffix);
        if (file.open(QIODevice::ReadOnly))
            kept += file.readAll();
    }
    // Checked first, since an empty or missing file would also contain no key.
    ASSERT_TRUE(kept.contains(QStringLiteral("鍵は").toUtf8())) << "the answer should be kept";
    EXPECT_FALSE(kept.contains(testing::kEchoedKey.mid(3, 8).toUtf8()));
}

// The two ways of asking again: Shift with the press, and the panel's menu.
enum class AskAgainWay { ShiftPress, PanelMenu };

struct AskAgainCase {
    const char* name;
    AskAgainWay way;
};

class AskAgainTest : public StreamingWindowTest, public ::testing::WithParamInterface<AskAgainCase> {
protected:
    // The Shift press starts from the overview, so the chart is closed first. The menu way leaves
    // the chart open and emits the panel's signal directly, without opening a menu.
    void askAgain()
    {
        if (GetParam().way == AskAgainWay::ShiftPress) {
            pressRedisplay();
            pressConstellation("Orion", Qt::ShiftModifier);
        } else {
            emit named<app::PanelTextView>("textM")->askAgainChosen();
        }
    }
};

TEST_P(AskAgainTest, AsksTheServiceAndReplacesTheKeptAnswer)
{
    server.enqueue(streamOf({QStringLiteral("古い説明。")}));
    server.enqueue(streamOf({QStringLiteral("新しい説明。")}));
    openWithService();
    askAboutOrion();

    askAgain();
    ASSERT_TRUE(waitForDescription());
    EXPECT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(panelText(), orionHead + QStringLiteral("新しい説明。"));

    // A plain press now reads the store: the new text with the dated line and an unchanged count
    // show that the old answer was overwritten.
    pressRedisplay();
    pressConstellation("Orion");
    ASSERT_TRUE(waitForDescription());
    EXPECT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(panelText(), orionHead + QStringLiteral("新しい説明。\n") + fetchedTodayLine());
}

INSTANTIATE_TEST_SUITE_P(Ways, AskAgainTest,
                         ::testing::Values(AskAgainCase{"ShiftPress", AskAgainWay::ShiftPress},
                                           AskAgainCase{"PanelMenu", AskAgainWay::PanelMenu}),
                         [](const ::testing::TestParamInfo<AskAgainCase>& info) {
                             // Gives names ending in /ShiftPress and /PanelMenu instead of /0 and
                             // /1; gtest requires them to be unique.
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace lumivex::app
