#include "info/answer_store.h"

#include <sstream>

#include <gtest/gtest.h>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "support/qt_printers.h"
#include "support/test_application.h"

namespace lumivex::info {
namespace {

using namespace std::chrono_literals;

const AnswerKey orion{QStringLiteral("OpenAI"), QStringLiteral("gpt-4o-mini"), QStringLiteral("神話"),
                      QStringLiteral("Ori")};
const QString orionText = QStringLiteral("オリオン座は冬の星座です。\n三つ星が目印。");
const QDate fetched(2026, 12, 16);

int lineCount(const std::string& text)
{
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

class AnswerStoreTest : public lumivex::testing::WithQtApplication {
protected:
    QString path() const { return folder.filePath(QStringLiteral("answers/answers.sqlite")); }

    QTemporaryDir folder;
    std::ostringstream console;
};

TEST_F(AnswerStoreTest, KeptAnswerIsFoundByANewStoreOnTheSameFile)
{
    {
        AnswerStore store(path(), console);
        ASSERT_TRUE(store.isKeeping()) << console.str();
        EXPECT_EQ(store.find(orion), std::nullopt);
        store.keep(orion, orionText, fetched);
    }
    AnswerStore again(path(), console);
    EXPECT_EQ(again.find(orion), (StoredAnswer{orionText, fetched}));
    EXPECT_EQ(console.str(), "");
}

TEST_F(AnswerStoreTest, KeepingAgainReplacesTheAnswer)
{
    AnswerStore store(path(), console);
    store.keep(orion, QStringLiteral("古い説明"), QDate(2026, 1, 2));
    store.keep(orion, orionText, fetched);
    EXPECT_EQ(store.find(orion), (StoredAnswer{orionText, fetched}));
}

struct KeyChange {
    const char* name;
    AnswerKey key;
};
void PrintTo(const KeyChange& change, std::ostream* out)
{
    *out << change.name;
}

class AnswerKeyTest : public AnswerStoreTest, public ::testing::WithParamInterface<KeyChange> {};

TEST_P(AnswerKeyTest, AnswerBelongsToItsWholeKey)
{
    AnswerStore store(path(), console);
    store.keep(orion, orionText, fetched);
    EXPECT_EQ(store.find(GetParam().key), std::nullopt);
    store.keep(GetParam().key, QStringLiteral("別の説明"), fetched);
    EXPECT_EQ(store.find(orion), (StoredAnswer{orionText, fetched}));
    EXPECT_EQ(store.find(GetParam().key), (StoredAnswer{QStringLiteral("別の説明"), fetched}));
}

INSTANTIATE_TEST_SUITE_P(
    Fields, AnswerKeyTest,
    ::testing::Values(
        KeyChange{"service", {QStringLiteral("Gemini"), orion.model, orion.keyword, orion.constellation}},
        KeyChange{"model", {orion.service, QStringLiteral("gpt-4o"), orion.keyword, orion.constellation}},
        KeyChange{"keyword", {orion.service, orion.model, QStringLiteral("星"), orion.constellation}},
        KeyChange{"constellation", {orion.service, orion.model, orion.keyword, QStringLiteral("Per")}}),
    [](const ::testing::TestParamInfo<KeyChange>& info) { return std::string(info.param.name); });

TEST_F(AnswerStoreTest, CorruptFileMeansOneLineAndNothingKept)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path()).absolutePath()));
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();

    AnswerStore store(path(), console);
    EXPECT_FALSE(store.isKeeping());
    store.keep(orion, orionText, fetched);
    EXPECT_EQ(store.find(orion), std::nullopt);
    EXPECT_EQ(lineCount(console.str()), 1) << console.str();
    EXPECT_NE(console.str().find("説明を保存せずに続けます"), std::string::npos) << console.str();
}

TEST_F(AnswerStoreTest, FolderThatCannotBeMadeMeansOneLine)
{
    QFile blocker(folder.filePath(QStringLiteral("answers")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    AnswerStore store(path(), console);
    EXPECT_FALSE(store.isKeeping());
    store.keep(orion, orionText, fetched);
    EXPECT_EQ(store.find(orion), std::nullopt);
    EXPECT_EQ(lineCount(console.str()), 1) << console.str();
}

// Two viewers open at once: each store is its own connection to one file.
TEST_F(AnswerStoreTest, TwoWritersInterleavedBothReadEverything)
{
    AnswerStore first(path(), console);
    AnswerStore second(path(), console);
    const QStringList abbreviations = {QStringLiteral("Ori"), QStringLiteral("Per"), QStringLiteral("Cas"),
                                       QStringLiteral("UMa"), QStringLiteral("Lyr"), QStringLiteral("Cyg")};
    for (qsizetype i = 0; i < abbreviations.size(); ++i) {
        AnswerStore& writer = i % 2 == 0 ? first : second;
        writer.keep({orion.service, orion.model, orion.keyword, abbreviations[i]},
                    QStringLiteral("説明 %1").arg(i), fetched);
    }
    for (AnswerStore* reader : {&first, &second}) {
        for (qsizetype i = 0; i < abbreviations.size(); ++i)
            EXPECT_EQ(reader->find({orion.service, orion.model, orion.keyword, abbreviations[i]}),
                      (StoredAnswer{QStringLiteral("説明 %1").arg(i), fetched}));
    }
    EXPECT_TRUE(first.isKeeping() && second.isKeeping());
    EXPECT_EQ(console.str(), "");
}

TEST_F(AnswerStoreTest, FileIsInWriteAheadLogMode)
{
    {
        AnswerStore store(path(), console);
    }
    QSqlDatabase raw =
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("answer-store-test-wal"));
    raw.setDatabaseName(path());
    ASSERT_TRUE(raw.open());
    {
        QSqlQuery query(raw);
        ASSERT_TRUE(query.exec(QStringLiteral("PRAGMA journal_mode")));
        ASSERT_TRUE(query.next());
        EXPECT_EQ(query.value(0).toString(), QStringLiteral("wal"));
    }
    raw.close();
    raw = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("answer-store-test-wal"));
}

// Another viewer holds the write lock longer than this store waits.
TEST_F(AnswerStoreTest, FileLockedByAnotherWriterMeansOneLineAndNoFailure)
{
    AnswerStore store(path(), console, 50ms);
    ASSERT_TRUE(store.isKeeping());
    const QString name = QStringLiteral("answer-store-test-lock");
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        other.setDatabaseName(path());
        ASSERT_TRUE(other.open());
        QSqlQuery lock(other);
        ASSERT_TRUE(lock.exec(QStringLiteral("BEGIN IMMEDIATE")));
        store.keep(orion, orionText, fetched);
        ASSERT_TRUE(lock.exec(QStringLiteral("ROLLBACK")));
        other.close();
    }
    QSqlDatabase::removeDatabase(name);
    EXPECT_FALSE(store.isKeeping());
    EXPECT_EQ(lineCount(console.str()), 1) << console.str();
    store.keep(orion, orionText, fetched);
    EXPECT_EQ(store.find(orion), std::nullopt);
    EXPECT_EQ(lineCount(console.str()), 1);
}

TEST(FetchedOnLine, NamesTheDateInIsoForm)
{
    EXPECT_EQ(fetchedOnLine(QDate(2026, 3, 9)), QStringLiteral("（2026-03-09 に取得した説明）"));
}

}  // namespace
}  // namespace lumivex::info
