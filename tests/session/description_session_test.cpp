/*
 * Runs a DescriptionSession against a real SQLite file in a temporary folder and a fake HTTP
 * server. A test first prepares the file and queues the server's replies, then calls open() and
 * describe(), and turns the event loop until the session stops asking. The outcome is read from
 * three places the fixture holds: the panels handed to the callback, the requests the server saw,
 * and the console text. Tests that look at the file after new answers destroy the session first,
 * so they see the state it leaves behind.
 */
#include "session/description_session.h"

#include <algorithm>
#include <functional>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include "info/answer_store.h"
#include "support/fake_http_server.h"
#include "support/qt_printers.h"
#include "support/service_faults.h"
#include "support/sqlite_file.h"
#include "support/test_application.h"

// The description session with a real answers file and a service on
// loopback: a kept answer is looked up without holding up the caller, and
// the request goes out only when nothing is kept.
namespace lumivex::session {
namespace {

using namespace std::chrono_literals;
using testing::SqliteFile;

const data::ConstellationRow orionRow{1, "Ori", "Orion", "オリオン", 83.0, 5};
const data::ConstellationRow geminiRow{2, "Gem", "Gemini", "ふたご", 110.0, 22};
// The heading the panel shows comes from the row's names, not from the second argument of
// describe(): the tests pass "names" there and still expect this text.
const QString orionHead = QStringLiteral("Orion,オリオン\n\n");
const QString geminiHead = QStringLiteral("Gemini,ふたご\n\n");
const QString keptText = QStringLiteral("オリオン座は冬の星座です。");
const QString askingNote = QStringLiteral("説明を問い合わせています…");

QByteArray openAiEvent(const QString& text)
{
    // QJsonDocument takes only an array or an object at the top, so the text is wrapped in an
    // array to get it escaped. Cutting the first and last byte removes the brackets: ["a\"b"]
    // becomes "a\"b", quotes included, ready to stand as the value of "content".
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return R"(data: {"object":"chat.completion.chunk","choices":[{"index":0,"delta":{"content":)" +
           array.sliced(1, array.size() - 2) + "}}]}\n\n";
}

testing::CannedResponse streamOf(const QString& text)
{
    // The whole text travels in one event; the [DONE] event then ends the stream.
    return testing::CannedResponse::stream("text/event-stream", {openAiEvent(text), "data: [DONE]\n\n"});
}

QByteArray bytesOf(const QString& path)
{
    // A file that cannot be opened gives an empty array, the same as an empty file.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class DescriptionSessionTest : public testing::WithQtApplication {
protected:
    // The session, the raw SQLite connections and the byte comparison all use this one path. Each
    // test gets its own folder, so no kept answer leaks from one test into the next.
    QString path() const { return folder.filePath(QStringLiteral("answers.sqlite")); }

    // Call this after the file has been written and its permissions set. `patience` is how long
    // the session waits for a locked file before it asks the service instead.
    void open(std::chrono::milliseconds patience = 3'000ms)
    {
        // The model and the third setting must equal the values writeFileWithOrion() inserts, and
        // "openai" here corresponds to "OpenAI" in the file; otherwise the lookup would miss the
        // kept row.
        session = std::make_unique<DescriptionSession>(
            data::SettingsValues{QStringLiteral("openai"), QStringLiteral("gpt-4o-mini"),
                                 QStringLiteral("神話")},
            testing::plannerFor(testing::ServiceKind::OpenAi, server), path(), console,
            [this](const DescriptionPanel& panel, PanelChange) { panels.push_back(panel); }, patience);
    }

    // The file as another viewer left it: Orion's answer, in `journalMode`.
    void writeFileWithOrion(const QString& fetchedOn = QStringLiteral("2026-12-16"),
                            const QString& journalMode = QStringLiteral("wal"))
    {
        // A failed ASSERT in this helper leaves only the helper, not the test that called it.
        SqliteFile raw(path());
        ASSERT_TRUE(raw.run(QStringLiteral("PRAGMA journal_mode=%1").arg(journalMode)));
        ASSERT_TRUE(raw.run(testing::kAnswersTable)) << raw.lastError().toStdString();
        ASSERT_TRUE(raw.run(QStringLiteral("INSERT INTO answers VALUES (?, ?, ?, ?, ?, ?)"),
                            {QStringLiteral("OpenAI"), QStringLiteral("gpt-4o-mini"), QStringLiteral("神話"),
                             QStringLiteral("Ori"), keptText, fetchedOn}))
            << raw.lastError().toStdString();
    }

    // Runs the event loop until the session has stopped asking; the
    // deadline only keeps a fault from hanging the run.
    bool waitUntilAnswered()
    {
        const QDeadlineTimer deadline(20'000);
        while (session->isAsking() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // Reports the session's state, not the deadline's, so an answer that arrives in the very
        // last turn still counts.
        return !session->isAsking();
    }

    // For showing that something does not happen: it turns the loop a fixed number of times
    // without waiting for a condition. A turn returns early when no event is pending, so the turns
    // are no measure of time.
    static void runEventLoopTurns(int turns)
    {
        for (int turn = 0; turn < turns; ++turn)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    QTemporaryDir folder;
    std::ostringstream console;
    testing::FakeHttpServer server;
    // Every panel in the order it was shown, never cleared, so back() is what the user sees now.
    std::vector<DescriptionPanel> panels;
    // Declared last and so destroyed first, while the panels its callback writes to, the console
    // and the server still exist.
    std::unique_ptr<DescriptionSession> session;
};

TEST_F(DescriptionSessionTest, KeptAnswerIsShownAfterTheAskingNoteWithoutARequest)
{
    writeFileWithOrion();
    open();
    session->describe(orionRow, QStringLiteral("names"), Freshness::KeptIfAny);
    // No event has been processed yet, so this one panel was shown from within describe() itself.
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(panels[0], (DescriptionPanel{orionHead, {}, askingNote}));
    EXPECT_TRUE(session->isAsking());

    ASSERT_TRUE(waitUntilAnswered());
    EXPECT_EQ(panels.back(),
              (DescriptionPanel{orionHead, keptText, QStringLiteral("（2026-12-16 に取得した説明）")}));
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(console.str(), "");
}

TEST_F(DescriptionSessionTest, NothingKeptSendsTheRequestOnceTheLookupSaysSo)
{
    server.enqueue(streamOf(QStringLiteral("ふたご座の話。")));
    open();
    session->describe(geminiRow, QStringLiteral("names"), Freshness::KeptIfAny);
    EXPECT_EQ(panels.back(), (DescriptionPanel{geminiHead, {}, askingNote}));
    // Even with an empty store describe() sends nothing itself; the request follows once the event
    // loop has delivered the lookup's result.
    EXPECT_TRUE(server.requests().empty());

    ASSERT_TRUE(waitUntilAnswered());
    EXPECT_EQ(server.requests().size(), 1u);
    // The note is empty because the date line belongs to kept answers; a fresh one has none.
    EXPECT_EQ(panels.back(), (DescriptionPanel{geminiHead, QStringLiteral("ふたご座の話。"), {}}));
}

// Another program holds the file in its rollback-journal mode, so that not
// even reading is possible: describe() returns at once, and the kept
// answer is shown when the lock goes.
TEST_F(DescriptionSessionTest, LockedFileNeverHoldsUpDescribe)
{
    writeFileWithOrion(QStringLiteral("2026-12-16"), QStringLiteral("delete"));
    SqliteFile other(path());
    ASSERT_TRUE(other.run(QStringLiteral("BEGIN EXCLUSIVE"))) << other.lastError().toStdString();
    open();
    session->describe(orionRow, QStringLiteral("names"), Freshness::KeptIfAny);
    EXPECT_EQ(panels.back(), (DescriptionPanel{orionHead, {}, askingNote}));
    // The lock is held far shorter than the default patience of 3 seconds, so the session must
    // still be waiting and must not have turned to the service.
    runEventLoopTurns(20);
    EXPECT_TRUE(session->isAsking());
    EXPECT_TRUE(server.requests().empty());

    ASSERT_TRUE(other.run(QStringLiteral("ROLLBACK")));
    ASSERT_TRUE(waitUntilAnswered());
    EXPECT_EQ(panels.back().markdownAnswer, keptText);
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(console.str(), "");
}

// Locked longer than the session waits: asked instead, and keeping goes
// on once the lock is gone.
TEST_F(DescriptionSessionTest, LockedLongerThanThePatienceAsksAndKeepsKeeping)
{
    writeFileWithOrion(QStringLiteral("2026-12-16"), QStringLiteral("delete"));
    // Replies are used in the order they are queued: the first for Orion, whose lookup times out,
    // the second for Gemini.
    server.enqueue(streamOf(QStringLiteral("新しいオリオン座の話。")));
    server.enqueue(streamOf(QStringLiteral("ふたご座の話。")));
    auto other = std::make_unique<SqliteFile>(path());
    ASSERT_TRUE(other->run(QStringLiteral("BEGIN EXCLUSIVE"))) << other->lastError().toStdString();
    // A short patience lets the lookup give up while the lock is still held, without making the
    // test wait for seconds.
    open(100ms);
    session->describe(orionRow, QStringLiteral("names"), Freshness::KeptIfAny);
    ASSERT_TRUE(waitUntilAnswered());
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(panels.back().markdownAnswer, QStringLiteral("新しいオリオン座の話。"));
    ASSERT_TRUE(other->run(QStringLiteral("ROLLBACK")));
    other.reset();

    session->describe(geminiRow, QStringLiteral("names"), Freshness::KeptIfAny);
    ASSERT_TRUE(waitUntilAnswered());
    session.reset();
    const std::string lines = console.str();
    // Exactly one line: the lock is reported once, and the Gemini answer kept afterwards adds
    // nothing.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << lines;

    std::ostringstream readerConsole;
    info::AnswerStore reader(path(), readerConsole);
    // A second store with its own console reads the answer back by the full key, which shows that
    // it reached the file and not just the panel.
    const std::optional<info::StoredAnswer> gemini =
        reader.find({QStringLiteral("OpenAI"), QStringLiteral("gpt-4o-mini"), QStringLiteral("神話"),
                     QStringLiteral("Gem")});
    ASSERT_TRUE(gemini.has_value());
    EXPECT_EQ(gemini->text, QStringLiteral("ふたご座の話。"));
}

// The user made the file read-only: its answers are shown without asking,
// new ones are not written (compared byte for byte: root may write anyway).
TEST_F(DescriptionSessionTest, ReadOnlyFileAnswersWithoutARequestAndStaysAsItWas)
{
    writeFileWithOrion();
    // Must come after the row is written and before open(), so that the session meets a file that
    // is already read-only.
    ASSERT_TRUE(QFile::setPermissions(path(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QByteArray before = bytesOf(path());
    // Meant for Gemini. Had Orion caused a request, the check on the server's requests would show
    // it.
    server.enqueue(streamOf(QStringLiteral("ふたご座の話。")));
    open();

    session->describe(orionRow, QStringLiteral("names"), Freshness::KeptIfAny);
    ASSERT_TRUE(waitUntilAnswered());
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(panels.back().markdownAnswer, keptText);

    session->describe(geminiRow, QStringLiteral("names"), Freshness::KeptIfAny);
    ASSERT_TRUE(waitUntilAnswered());
    EXPECT_EQ(server.requests().size(), 1u);
    session.reset();
    EXPECT_EQ(bytesOf(path()), before);
    // Being unable to keep an answer in a read-only file is no reason for a console message.
    EXPECT_EQ(console.str(), "");
}

TEST_F(DescriptionSessionTest, KeptAnswerWithABadDateHasNoDateLine)
{
    // Only the note depends on the date: "2026-12-16" gives a date line, "not a day" gives an
    // empty note, and the answer is shown either way.
    writeFileWithOrion(QStringLiteral("not a day"));
    open();
    session->describe(orionRow, QStringLiteral("names"), Freshness::KeptIfAny);
    ASSERT_TRUE(waitUntilAnswered());
    EXPECT_EQ(panels.back(), (DescriptionPanel{orionHead, keptText, {}}));
}

// The user pressed Gemini while Orion was still being looked up.
TEST_F(DescriptionSessionTest, ALaterDescriptionWinsOverAnEarlierLookup)
{
    writeFileWithOrion();
    server.enqueue(streamOf(QStringLiteral("ふたご座の話。")));
    open();
    session->describe(orionRow, QStringLiteral("names"), Freshness::KeptIfAny);
    session->describe(geminiRow, QStringLiteral("names"), Freshness::KeptIfAny);
    // No event is processed between the two calls, so Orion's lookup cannot have been delivered
    // yet. Every panel from this index on must be Gemini's.
    const std::size_t shownBefore = panels.size();
    ASSERT_TRUE(waitUntilAnswered());
    // Gives a late Orion result the chance to arrive, so that the loop below would catch it.
    runEventLoopTurns(5);
    for (std::size_t i = shownBefore; i < panels.size(); ++i)
        EXPECT_EQ(panels[i].plain, geminiHead)
            << "panel " << i << ": " << panels[i].markdownAnswer.toStdString();
    EXPECT_EQ(panels.back().markdownAnswer, QStringLiteral("ふたご座の話。"));
}

// Control characters and an echo of the key never reach the file; what is
// kept is what the panel showed.
TEST_F(DescriptionSessionTest, HostileAnswerIsKeptAsThePanelShowedIt)
{
    server.enqueue(streamOf(QStringLiteral("\x1b]0;owned\x07") + QChar(0x202E) + QStringLiteral("ふたご") +
                            QChar(u'\0') + QStringLiteral("座 ") + testing::kEchoedKey));
    open();
    session->describe(geminiRow, QStringLiteral("names"), Freshness::KeptIfAny);
    ASSERT_TRUE(waitUntilAnswered());
    const QString shown = panels.back().markdownAnswer;
    session.reset();

    SqliteFile raw(path());
    const QString kept = raw.value(QStringLiteral("SELECT answer FROM answers")).toString();
    // ESC, BEL, U+202E and NUL are dropped, the printable "]0;owned" between them stays, and the
    // echoed key becomes "***".
    EXPECT_EQ(kept, QStringLiteral("]0;ownedふたご座 ***"));
    EXPECT_EQ(kept, shown);
}

}  // namespace
}  // namespace lumivex::session
