/*
 * Feeds failing replies from a fake HTTP server to a description session and checks the panel it
 * ends on. describeOrion() builds a session, starts the request and turns the event loop until the
 * session stops asking, while the callback collects each panel in shown. failureLine() then takes
 * the last panel, checks the rules common to all failure notes and returns the note for the test's
 * own checks. A reply must be queued before describeOrion() is called.
 */
#include "session/description_session.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <sstream>
#include <vector>

#include "info/safe_text.h"
#include "support/fake_http_server.h"
#include "support/service_faults.h"
#include "support/test_application.h"

// A failed description: the panel keeps the constellation's names and adds
// one short quiet line saying it failed and why, without the key.
namespace lumivex::session {
namespace {

using testing::CannedResponse;
using testing::ServiceKind;

const data::ConstellationRow orion{37, "Ori", "Orion", "オリオン", 83.0, 5};
const QString orionNames = QStringLiteral("Orion\nオリオン\n\n");

class DescriptionFailureTest : public testing::WithQtApplication {
protected:
    void describeOrion(std::shared_ptr<info::StreamPlanner> client)
    {
        DescriptionSession session(
            {QStringLiteral("openai"), QStringLiteral("gpt-4o-mini"), QString()}, std::move(client),
            QString(), console,
            [this](const DescriptionPanel& panel, PanelChange) { shown.push_back(panel); });
        session.describe(orion, orionNames, Freshness::KeptIfAny);
        // Ten seconds bound the wait, so a request that never ends fails the assertion below and
        // does not hang the run.
        const QDeadlineTimer limit(10'000);
        // The answer arrives through Qt's events, so they must be processed here for isAsking() to
        // change.
        while (session.isAsking() && !limit.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        ASSERT_FALSE(session.isAsking());
    }

    // The quiet line, checked for what every such line must be.
    QString failureLine() const
    {
        // Needs at least one panel; the tests assert that shown is not empty before they call
        // this.
        const DescriptionPanel& last = shown.back();
        EXPECT_EQ(last.plain, orionNames);
        EXPECT_EQ(last.markdownAnswer, QString());
        EXPECT_LE(last.note.size(), 60);
        EXPECT_FALSE(last.note.contains(u'\n'));
        for (const QChar c : last.note)
            EXPECT_GE(c.unicode(), 0x20) << "control character in " << last.note.toStdString();
        // Looks for eight characters from inside the key, not the whole of it, so that a shortened
        // key is caught too.
        EXPECT_FALSE(last.note.contains(testing::kEchoedKey.mid(3, 8)));
        return last.note;
    }

    testing::FakeHttpServer server;
    std::ostringstream console;
    std::vector<DescriptionPanel> shown;
};

TEST_F(DescriptionFailureTest, NoKeySaysSoInThePanel)
{
    // A null planner stands for a service that has no key.
    describeOrion(nullptr);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(
        failureLine(),
        QStringLiteral("説明を取得できませんでした: 説明サービスを使えません (APIキーが設定されていません)"));
}

TEST_F(DescriptionFailureTest, ARefusalSaysWhoRefusedAndWhy)
{
    server.enqueue(CannedResponse::json(
        401,
        R"({"error":{"message":"Incorrect API key provided: sk-SECRET-4f9a2b7c1d.","type":"invalid_request_error"}})"));
    describeOrion(testing::plannerFor(ServiceKind::OpenAi, server));
    ASSERT_FALSE(shown.empty());
    const QString line = failureLine();
    EXPECT_TRUE(line.startsWith(QStringLiteral("説明を取得できませんでした: OpenAI: ")))
        << line.toStdString();
    EXPECT_TRUE(line.contains(QStringLiteral("401"))) << line.toStdString();
    // The console keeps the whole story.
    EXPECT_NE(console.str().find("エラーが発生しました。"), std::string::npos);
}

TEST_F(DescriptionFailureTest, ALongDirtyFailureIsOneCutCleanLine)
{
    // The message mixes terminal escapes, line breaks and a text-direction override with the key,
    // and 400 more characters push it far past the 60 a note may have.
    server.enqueue(CannedResponse::json(
        500,
        "{\"error\":{\"message\":\"\x1b[31mboom\x1b[0m\\nline two\\r\\n\\u202eevil sk-SECRET-4f9a2b7c1d " +
            QByteArray(400, 'x') + "\"}}"));
    describeOrion(testing::plannerFor(ServiceKind::OpenAi, server));
    ASSERT_FALSE(shown.empty());
    const QString line = failureLine();
    EXPECT_TRUE(line.startsWith(QStringLiteral("説明を取得できませんでした: OpenAI: ")))
        << line.toStdString();
    EXPECT_TRUE(line.endsWith(QString::fromUtf16(info::kCutNote))) << line.toStdString();
    // Needs its own check: at 0x202E this character passes the test for codes below 0x20 in
    // failureLine().
    EXPECT_FALSE(line.contains(QChar(0x202E)));
}

TEST_F(DescriptionFailureTest, NoServiceNeedsNoLine)
{
    DescriptionSession session(
        {QStringLiteral("none"), QString(), QString()}, nullptr, QString(), console,
        [this](const DescriptionPanel& panel, PanelChange) { shown.push_back(panel); });
    session.describe(orion, orionNames, Freshness::KeptIfAny);
    // No events are processed here, so the one panel must have been shown before describe()
    // returned.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.back(), (DescriptionPanel{orionNames, {}, {}}));
}

}  // namespace
}  // namespace lumivex::session
