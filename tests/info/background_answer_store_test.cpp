#include "info/background_answer_store.h"

#include <functional>
#include <sstream>

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include "support/qt_printers.h"
#include "support/sqlite_file.h"
#include "support/test_application.h"

namespace lumivex::info {
namespace {

using namespace std::chrono_literals;
using testing::SqliteFile;

const AnswerKey orion{QStringLiteral("OpenAI"), QStringLiteral("gpt-4o-mini"), QStringLiteral("神話"),
                      QStringLiteral("Ori")};
const QString orionText = QStringLiteral("オリオン座は冬の星座です。");
const QDate fetched(2026, 12, 16);

// What a lookup answered, and on which thread.
struct Lookup {
    std::optional<std::optional<StoredAnswer>> found;
    QThread* answeredOn = nullptr;

    BackgroundAnswerStore::FoundHandler handler()
    {
        return [this](std::optional<StoredAnswer> kept) {
            found = std::move(kept);
            answeredOn = QThread::currentThread();
        };
    }
};

class BackgroundAnswerStoreTest : public testing::WithQtApplication {
protected:
    QString path() const { return folder.filePath(QStringLiteral("answers.sqlite")); }

    // Runs the event loop until `done`; the deadline only keeps a fault from hanging the run.
    static bool runUntil(const std::function<bool()>& done)
    {
        const QDeadlineTimer deadline(20'000);
        while (!done() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return done();
    }

    // A file in the rollback-journal mode other programs use, holding Orion's answer.
    void writeRollbackFileWithOrion()
    {
        SqliteFile raw(path());
        ASSERT_TRUE(raw.run(testing::kAnswersTable)) << raw.lastError().toStdString();
        ASSERT_TRUE(raw.run(QStringLiteral("INSERT INTO answers VALUES (?, ?, ?, ?, ?, ?)"),
                            {orion.service, orion.model, orion.keyword, orion.constellation, orionText,
                             QStringLiteral("2026-12-16")}));
    }

    QTemporaryDir folder;
    std::ostringstream console;
};

TEST_F(BackgroundAnswerStoreTest, AnswerArrivesLaterOnTheCallersThread)
{
    writeRollbackFileWithOrion();
    BackgroundAnswerStore store(path(), console);
    Lookup lookup;
    store.find(orion, lookup.handler());
    EXPECT_FALSE(lookup.found.has_value()) << "answered inside the call";
    ASSERT_TRUE(runUntil([&] { return lookup.found.has_value(); }));
    EXPECT_EQ(*lookup.found, (StoredAnswer{orionText, fetched}));
    EXPECT_EQ(lookup.answeredOn, QThread::currentThread());
    EXPECT_EQ(console.str(), "");
}

TEST_F(BackgroundAnswerStoreTest, CallsAreCarriedOutInTheOrderMade)
{
    BackgroundAnswerStore store(path(), console);
    Lookup before;
    Lookup after;
    store.find(orion, before.handler());
    store.keep(orion, orionText, fetched);
    store.find(orion, after.handler());
    ASSERT_TRUE(runUntil([&] { return after.found.has_value(); }));
    ASSERT_TRUE(before.found.has_value());
    EXPECT_EQ(*before.found, std::nullopt);
    EXPECT_EQ(*after.found, (StoredAnswer{orionText, fetched}));
}

// Another program holds the file: the caller goes on, and the lookup is
// answered once the lock is gone.
TEST_F(BackgroundAnswerStoreTest, LockedFileHoldsUpOnlyTheLookup)
{
    writeRollbackFileWithOrion();
    SqliteFile other(path());
    ASSERT_TRUE(other.run(QStringLiteral("BEGIN EXCLUSIVE"))) << other.lastError().toStdString();
    BackgroundAnswerStore store(path(), console, 60s);
    Lookup lookup;
    store.find(orion, lookup.handler());
    int turns = 0;
    ASSERT_TRUE(runUntil([&] { return ++turns >= 20; }));
    EXPECT_FALSE(lookup.found.has_value()) << "answered while the file was locked";

    ASSERT_TRUE(other.run(QStringLiteral("ROLLBACK")));
    ASSERT_TRUE(runUntil([&] { return lookup.found.has_value(); }));
    EXPECT_EQ(*lookup.found, (StoredAnswer{orionText, fetched}));
    EXPECT_EQ(console.str(), "");
}

TEST_F(BackgroundAnswerStoreTest, WhatWasToBeKeptIsKeptBeforeItCloses)
{
    {
        BackgroundAnswerStore store(path(), console);
        store.keep(orion, orionText, fetched);
    }
    std::ostringstream readerConsole;
    AnswerStore reader(path(), readerConsole);
    EXPECT_EQ(reader.find(orion), (StoredAnswer{orionText, fetched}));
}

// Closing while another program holds the file ends the wait for it: the
// answer is not kept and the program does not hang (a hang fails the run).
TEST_F(BackgroundAnswerStoreTest, ClosingWhileLockedGivesUpTheWait)
{
    {
        std::ostringstream makerConsole;
        AnswerStore maker(path(), makerConsole);
    }
    SqliteFile other(path());
    ASSERT_TRUE(other.run(QStringLiteral("BEGIN IMMEDIATE"))) << other.lastError().toStdString();
    {
        BackgroundAnswerStore store(path(), console, std::chrono::hours(1));
        store.keep(orion, orionText, fetched);
    }
    ASSERT_TRUE(other.run(QStringLiteral("ROLLBACK")));
    EXPECT_EQ(other.value(QStringLiteral("SELECT count(*) FROM answers")).toInt(), 0);
    EXPECT_NE(console.str().find("他のプログラムに使われている"), std::string::npos) << console.str();
}

TEST_F(BackgroundAnswerStoreTest, ConsoleLineArrivesBeforeTheAnswer)
{
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    BackgroundAnswerStore store(path(), console);
    Lookup lookup;
    store.find(orion, lookup.handler());
    ASSERT_TRUE(runUntil([&] { return lookup.found.has_value(); }));
    EXPECT_EQ(*lookup.found, std::nullopt);
    EXPECT_NE(console.str().find("説明を保存せずに続けます"), std::string::npos) << console.str();
}

}  // namespace
}  // namespace lumivex::info
