/*
 * Tests the store that keeps fetched answers in an SQLite file. The fixture gives each test a
 * fresh temporary folder and a string stream in place of the console, so a test can check what was
 * stored and also how many lines the user was shown. Tests that need a file in a certain state
 * prepare it first, through a raw SQLite connection or plain file calls, and then construct the
 * store on it. A second store or a raw connection on the same path shows what really reached the
 * disk. Parameterised suites cover the key fields, hostile text, dates, unusable paths and foreign
 * tables.
 */
#include "info/answer_store.h"

#include <sys/stat.h>
#include <unistd.h>
#include <functional>
#include <sstream>
#include <string_view>

#include <gtest/gtest.h>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "info/safe_text.h"
#include "support/case_name.h"
#include "support/qt_printers.h"
#include "support/sqlite_file.h"
#include "support/test_application.h"

namespace lumivex::info {
namespace {

using namespace std::chrono_literals;
using namespace std::string_view_literals;
using testing::SqliteFile;

// The default key. Other keys are built from its fields, so that they differ from it in just the
// field a test is about.
const AnswerKey orion{QStringLiteral("OpenAI"), QStringLiteral("gpt-4o-mini"), QStringLiteral("神話"),
                      QStringLiteral("Ori")};
// The line break has to survive the round trip, since tests compare the whole text.
const QString orionText = QStringLiteral("オリオン座は冬の星座です。\n三つ星が目印。");
const QDate fetched(2026, 12, 16);

// Counts line feeds, so a message that lacked its final one would count as 0 lines.
int lineCount(const std::string& text)
{
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Takes the length from the view and not from a terminator, so a text with U+0000 in the middle
// arrives whole.
QString u16(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// A file that cannot be opened and an empty file both give an empty array. A caller that must tell
// them apart has to check existence as well, as the unusable-file test does.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Stores are locals of the test body, so they are destroyed before the folder that holds their
// file and before the stream they print to.
class AnswerStoreTest : public lumivex::testing::WithQtApplication {
protected:
    // The answers subfolder does not exist at first and the store has to make it. Tests that put
    // something at this path themselves call mkpath before.
    QString path() const { return folder.filePath(QStringLiteral("answers/answers.sqlite")); }

    // The file as an earlier version, or another program, left it.
    void writeRawAnswer(const QString& answer, const QString& fetchedOn)
    {
        // A failed ASSERT leaves this helper only; the calling test still runs its remaining
        // lines.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path()).absolutePath()));
        SqliteFile raw(path());
        ASSERT_TRUE(raw.run(testing::kAnswersTable)) << raw.lastError().toStdString();
        // Goes around keep(), so the answer is neither cleaned nor cut, and the date can be any
        // string.
        ASSERT_TRUE(
            raw.run(QStringLiteral("INSERT INTO answers VALUES (?, ?, ?, ?, ?, ?)"),
                    {orion.service, orion.model, orion.keyword, orion.constellation, answer, fetchedOn}))
            << raw.lastError().toStdString();
    }

    QTemporaryDir folder;
    std::ostringstream console;
};

TEST_F(AnswerStoreTest, KeptAnswerIsFoundByANewStoreOnTheSameFile)
{
    {
        AnswerStore store(path(), console);
        ASSERT_TRUE(store.isKeeping()) << console.str();
        // A miss is nullopt, not a record with empty text, and it prints nothing: the console is
        // still empty at the end.
        EXPECT_EQ(store.find(orion), std::nullopt);
        store.keep(orion, orionText, fetched);
    }
    // The first store is gone by now, so the answer can only come from the file.
    AnswerStore again(path(), console);
    EXPECT_EQ(again.find(orion), (StoredAnswer{orionText, fetched}));
    EXPECT_EQ(console.str(), "");
}

// Text and date must both come from the second call; an update of the text alone would leave
// 2026-01-02 behind and fail.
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
// GoogleTest finds this through argument-dependent lookup and prints the name instead of the bytes
// of the struct.
void PrintTo(const KeyChange& change, std::ostream* out)
{
    *out << change.name;
}

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second testing::Test
// base beside the one the fixture already has.
class AnswerKeyTest : public AnswerStoreTest, public ::testing::WithParamInterface<KeyChange> {};

// Checks both directions: the changed key misses while only orion is stored, and storing under it
// does not replace orion. If the model were left out of the key, gpt-4o would find the gpt-4o-mini
// answer at the first check.
TEST_P(AnswerKeyTest, AnswerBelongsToItsWholeKey)
{
    AnswerStore store(path(), console);
    store.keep(orion, orionText, fetched);
    EXPECT_EQ(store.find(GetParam().key), std::nullopt);
    store.keep(GetParam().key, QStringLiteral("別の説明"), fetched);
    EXPECT_EQ(store.find(orion), (StoredAnswer{orionText, fetched}));
    EXPECT_EQ(store.find(GetParam().key), (StoredAnswer{QStringLiteral("別の説明"), fetched}));
}

// One case for each of the four key fields, with the other three copied from orion. A new key
// field needs a case here.
INSTANTIATE_TEST_SUITE_P(
    Fields, AnswerKeyTest,
    ::testing::Values(
        KeyChange{"service", {QStringLiteral("Gemini"), orion.model, orion.keyword, orion.constellation}},
        KeyChange{"model", {orion.service, QStringLiteral("gpt-4o"), orion.keyword, orion.constellation}},
        KeyChange{"keyword", {orion.service, orion.model, QStringLiteral("星"), orion.constellation}},
        KeyChange{"constellation", {orion.service, orion.model, orion.keyword, QStringLiteral("Per")}}),
    [](const ::testing::TestParamInfo<KeyChange>& info) { return std::string(info.param.name); });

// SQLite knows a database by its header, so 4096 x characters are refused. The lines are counted
// after keep and find have run, so those calls must stay silent once the problem has been
// reported.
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

// A plain file named answers sits where the folder should be, so the folder cannot be made and the
// store has to go on without a file.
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
    // Even indexes go through the first store and odd ones through the second: Ori, Cas and Lyr
    // from one connection, Per, UMa and Cyg from the other.
    for (qsizetype i = 0; i < abbreviations.size(); ++i) {
        AnswerStore& writer = i % 2 == 0 ? first : second;
        writer.keep({orion.service, orion.model, orion.keyword, abbreviations[i]},
                    QStringLiteral("説明 %1").arg(i), fetched);
    }
    // Each store reads all six answers, so it must see what the other one committed as well as its
    // own.
    for (AnswerStore* reader : {&first, &second}) {
        for (qsizetype i = 0; i < abbreviations.size(); ++i)
            EXPECT_EQ(reader->find({orion.service, orion.model, orion.keyword, abbreviations[i]}),
                      (StoredAnswer{QStringLiteral("説明 %1").arg(i), fetched}));
    }
    EXPECT_TRUE(first.isKeeping() && second.isKeeping());
    EXPECT_EQ(console.str(), "");
}

// Write-ahead mode is recorded in the database file itself, so a separate connection still sees it
// after the store has closed.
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
    // Qt wants no query or database handle alive when a connection is removed. The query ended
    // with its block, and this assignment lets go of the last handle.
    raw = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("answer-store-test-wal"));
}

// Another viewer holds the write lock longer than this store waits: that
// answer is not kept, but the file is used again once the lock is gone.
TEST_F(AnswerStoreTest, FileLockedByAnotherWriterSkipsOnlyThatAnswer)
{
    AnswerStore store(path(), console, 50ms);
    ASSERT_TRUE(store.isKeeping());
    {
        SqliteFile other(path());
        // BEGIN IMMEDIATE takes the write lock at once, without changing a row, and holds it
        // across both keep calls.
        ASSERT_TRUE(other.run(QStringLiteral("BEGIN IMMEDIATE"))) << other.lastError().toStdString();
        store.keep(orion, orionText, fetched);
        // The second refusal must not print again: the count below is still 1.
        store.keep(orion, orionText, fetched);
        ASSERT_TRUE(other.run(QStringLiteral("ROLLBACK")));
    }
    EXPECT_TRUE(store.isKeeping());
    EXPECT_EQ(store.find(orion), std::nullopt);
    EXPECT_EQ(lineCount(console.str()), 1) << console.str();
    EXPECT_NE(console.str().find("他のプログラムに使われている"), std::string::npos) << console.str();

    // The same call on the same store now succeeds, so a busy file must not switch keeping off for
    // good.
    store.keep(orion, orionText, fetched);
    EXPECT_EQ(store.find(orion), (StoredAnswer{orionText, fetched}));
    EXPECT_EQ(lineCount(console.str()), 1) << console.str();
}

// A file in the rollback-journal mode of other programs, held with an
// exclusive lock while this store opens it: not even read then, read later.
TEST_F(AnswerStoreTest, FileLockedWhileOpeningIsOpenedAtTheNextUse)
{
    writeRawAnswer(orionText, QStringLiteral("2026-12-16"));
    SqliteFile other(path());
    // Outside write-ahead mode an exclusive lock shuts out readers too, so the store cannot look
    // into the file while it is being constructed.
    ASSERT_TRUE(other.run(QStringLiteral("BEGIN EXCLUSIVE"))) << other.lastError().toStdString();
    AnswerStore store(path(), console, 50ms);
    EXPECT_EQ(store.find(orion), std::nullopt);
    ASSERT_TRUE(other.run(QStringLiteral("ROLLBACK")));

    // The store is not built anew after the ROLLBACK; find itself has to try the file again.
    EXPECT_EQ(store.find(orion), (StoredAnswer{orionText, fetched}));
    EXPECT_TRUE(store.isKeeping());
    EXPECT_EQ(lineCount(console.str()), 1) << console.str();
}

// What a hostile answer may hold, and what is kept of it: written out by
// hand from the characters the panel drops (C0/C1 controls, DEL, bidi
// controls) and from U+FFFD for half a surrogate pair.
struct KeptTextCase {
    const char* name;
    QString answer;
    QString kept;
};
void PrintTo(const KeptTextCase& c, std::ostream* out)
{
    *out << c.name;
}

class KeptTextTest : public AnswerStoreTest, public ::testing::WithParamInterface<KeptTextCase> {};

// Reads the column through a raw connection as well as through find. A store that cleaned the text
// only while reading would pass the second check but not the first.
TEST_P(KeptTextTest, IsStoredCleanedAndReadBackTheSame)
{
    {
        AnswerStore store(path(), console);
        store.keep(orion, GetParam().answer, fetched);
    }
    SqliteFile raw(path());
    EXPECT_EQ(raw.value(QStringLiteral("SELECT answer FROM answers")).toString(), GetParam().kept);
    AnswerStore again(path(), console);
    EXPECT_EQ(again.find(orion), (StoredAnswer{GetParam().kept, fetched}));
}

// Only the control characters go; the printable rest of an escape sequence stays, so ESC followed
// by [31m leaves [31m. Half a surrogate pair becomes one U+FFFD, and the 座 after it must not be
// swallowed as the missing half. Markup is ordinary text and stays as it is.
INSTANTIATE_TEST_SUITE_P(
    Answers, KeptTextTest,
    ::testing::Values(
        KeptTextCase{"terminal_title_and_colour", QStringLiteral("\x1b]0;owned\x07オリオン\x1b[31m座"),
                     QStringLiteral("]0;ownedオリオン[31m座")},
        KeptTextCase{"nul_inside", u16(u"オリ\0オン"sv), QStringLiteral("オリオン")},
        KeptTextCase{"right_to_left_override", u16(u"a\u202Etxt.exe"sv), QStringLiteral("atxt.exe")},
        KeptTextCase{"html_is_text", QStringLiteral("<b>三つ星</b>"), QStringLiteral("<b>三つ星</b>")},
        KeptTextCase{"lone_high_surrogate_keeps_the_next", u16(u"星\xD800座"sv), u16(u"星\uFFFD座"sv)},
        KeptTextCase{"lone_low_surrogate_keeps_the_next", u16(u"星\xDC00座"sv), u16(u"星\uFFFD座"sv)},
        KeptTextCase{"whole_pair_kept", u16(u"\U0001F52D座"sv), u16(u"\U0001F52D座"sv)}),
    testing::CaseName());

// The panel shows at most kPanelAnswerChars characters; no more is kept, and
// no more is read of a longer row that an earlier version stored.
TEST_F(AnswerStoreTest, LongAnswerIsKeptCutToWhatThePanelShows)
{
    const QString flood = QStringLiteral("星").repeated(2'000'000);
    // The limit has to hold the note too, so eight characters fewer of the answer are kept,
    // followed by a line break and the note. The 8 is written by hand here and in the next test
    // and must follow any change in the room left for the note.
    const QString shown =
        QStringLiteral("星").repeated(kPanelAnswerChars - 8) + u'\n' + QString::fromUtf16(kCutNote);
    {
        AnswerStore store(path(), console);
        store.keep(orion, flood, fetched);
    }
    SqliteFile raw(path());
    // The raw column already holds the short text, so the cut happens before writing and not just
    // on reading.
    EXPECT_EQ(raw.value(QStringLiteral("SELECT answer FROM answers")).toString(), shown);
    AnswerStore again(path(), console);
    EXPECT_EQ(again.find(orion), (StoredAnswer{shown, fetched}));
}

// This row never went through keep, so the cut has to happen on reading, and it must give the same
// text as a cut made before storing.
TEST_F(AnswerStoreTest, LongRowOfAnEarlierVersionIsReadCut)
{
    writeRawAnswer(QStringLiteral("星").repeated(2'000'000), QStringLiteral("2026-12-16"));
    const QString shown =
        QStringLiteral("星").repeated(kPanelAnswerChars - 8) + u'\n' + QString::fromUtf16(kCutNote);
    AnswerStore store(path(), console);
    EXPECT_EQ(store.find(orion), (StoredAnswer{shown, fetched}));
}

// Exactly kPanelAnswerChars characters still fit. An off-by-one in the limit would cut this row
// and add the note.
TEST_F(AnswerStoreTest, RowAtTheLimitIsReadWhole)
{
    const QString answer = QStringLiteral("星").repeated(kPanelAnswerChars);
    writeRawAnswer(answer, QStringLiteral("2026-12-16"));
    AnswerStore store(path(), console);
    EXPECT_EQ(store.find(orion), (StoredAnswer{answer, fetched}));
}

// Dates that are not a day: the answer is still shown, without a date line.
struct DateCase {
    const char* name;
    QString stored;
    // A null QDate means that the stored text named no day.
    QDate read;
};
void PrintTo(const DateCase& c, std::ostream* out)
{
    *out << c.name;
}

class KeptDateTest : public AnswerStoreTest, public ::testing::WithParamInterface<DateCase> {};

// A bad date must not turn the answer into a miss: the record comes back with its text and a null
// date.
TEST_P(KeptDateTest, IsReadAsADayOrNone)
{
    writeRawAnswer(orionText, GetParam().stored);
    AnswerStore store(path(), console);
    EXPECT_EQ(store.find(orion), (StoredAnswer{orionText, GetParam().read}));
}

// The thirteenth month has the right shape but is no real day. The case with junk after the day
// shows that the whole string has to match: a reader of just the first ten characters would accept
// it.
INSTANTIATE_TEST_SUITE_P(
    Dates, KeptDateTest,
    ::testing::Values(DateCase{"iso_day", QStringLiteral("2026-12-16"), fetched},
                      DateCase{"empty", QString(""), QDate()},
                      DateCase{"thirteenth_month", QStringLiteral("2026-13-01"), QDate()},
                      DateCase{"words", QStringLiteral("yesterday"), QDate()},
                      DateCase{"day_and_more", QStringLiteral("2026-12-16junk"), QDate()}),
    testing::CaseName());

// Files that must not be opened: SQLite would create its journal beside
// the link's target, or write into a device, or hang on a FIFO.
struct UnusableCase {
    const char* name;
    // Puts the thing at `path`; gives the path of what must stay as it was, if any.
    std::function<QString(const QString& path, const QTemporaryDir& folder)> make;
    // Words that the single console line must contain, so that a refusal for a different reason
    // fails the test.
    const char* reason;
};
void PrintTo(const UnusableCase& c, std::ostream* out)
{
    *out << c.name;
}

// Uses EXPECT because ASSERT returns without a value, which a function returning QString cannot
// do. The file closes on return and stays empty.
QString emptyFileIn(const QTemporaryDir& folder)
{
    const QString target = folder.filePath(QStringLiteral("someone-elses.db"));
    QFile file(target);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    return target;
}

const UnusableCase unusableCases[] = {
    {"link_to_an_empty_file",
     [](const QString& path, const QTemporaryDir& folder) {
         const QString target = emptyFileIn(folder);
         EXPECT_TRUE(QFile::link(target, path));
         return target;
     },
     "シンボリックリンク"},
    {"link_to_dev_zero",
     [](const QString& path, const QTemporaryDir&) {
         EXPECT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path));
         // Nothing to compare here: taking a snapshot of /dev/zero would never end.
         return QString();
     },
     "シンボリックリンク"},
    {"link_to_nothing_yet",
     [](const QString& path, const QTemporaryDir& folder) {
         // The target is left uncreated on purpose. Opening through the link could create it, so
         // the test checks that it is still absent afterwards.
         const QString target = folder.filePath(QStringLiteral("not-yet"));
         EXPECT_TRUE(QFile::link(target, path));
         return target;
     },
     "シンボリックリンク"},
    {"fifo",
     [](const QString& path, const QTemporaryDir&) {
         EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
         return QString();
     },
     "普通のファイルではありません"},
    {"folder",
     [](const QString& path, const QTemporaryDir&) {
         EXPECT_TRUE(QDir().mkpath(path));
         return QString();
     },
     "フォルダ"},
    {"log_beside_it_is_a_link",
     [](const QString& path, const QTemporaryDir& folder) {
         // The answers file itself does not exist here; only the name of its write-ahead log is a
         // link. Checking the main path alone would miss this case.
         const QString target = emptyFileIn(folder);
         EXPECT_TRUE(QFile::link(target, path + QStringLiteral("-wal")));
         return target;
     },
     "シンボリックリンク"},
};

class UnusableFileTest : public AnswerStoreTest, public ::testing::WithParamInterface<UnusableCase> {};

TEST_P(UnusableFileTest, MeansOneLineNothingKeptAndNothingWritten)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path()).absolutePath()));
    // Runs after the folder has been made, because the links, the FIFO and the log name are all
    // placed inside it.
    const QString untouched = GetParam().make(path(), folder);
    // False for the link to nothing yet, where the later comparison then demands that the target
    // has still not appeared.
    const bool existed = QFileInfo::exists(untouched);
    const QByteArray before = bytesOf(untouched);
    {
        AnswerStore store(path(), console);
        // isReading is the weaker of the two states: a read-only file is read but not kept to.
        // False here means that the file is not used at all.
        EXPECT_FALSE(store.isReading());
        store.keep(orion, orionText, fetched);
        EXPECT_EQ(store.find(orion), std::nullopt);
    }
    // Counted after the store is gone, so closing it must not print either.
    EXPECT_EQ(lineCount(console.str()), 1) << console.str();
    EXPECT_NE(console.str().find(GetParam().reason), std::string::npos) << console.str();
    if (!untouched.isEmpty()) {
        EXPECT_EQ(QFileInfo::exists(untouched), existed);
        EXPECT_EQ(bytesOf(untouched), before);
        // SQLite puts its side files next to the database it really opened, so one beside the
        // target would show that the link was followed.
        for (const char* suffix : {"-wal", "-shm", "-journal"})
            EXPECT_FALSE(QFileInfo::exists(untouched + QLatin1String(suffix))) << suffix;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, UnusableFileTest, ::testing::ValuesIn(unusableCases), testing::CaseName());

// The device is given directly and not through a link, so the refusal must come from the kind of
// file and not from the link check.
TEST_F(AnswerStoreTest, DeviceIsNotOpened)
{
    AnswerStore store(QStringLiteral("/dev/null"), console);
    EXPECT_FALSE(store.isReading());
    EXPECT_NE(console.str().find("普通のファイルではありません"), std::string::npos) << console.str();
}

TEST_F(AnswerStoreTest, FileOfAnotherUserIsNotOpened)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    {
        AnswerStore store(path(), console);
        store.keep(orion, orionText, fetched);
    }
    constexpr uid_t nobody = 65534;
    ASSERT_EQ(::chown(QFile::encodeName(path()).constData(), nobody, nobody), 0);
    // Taken after the store above has closed, so whatever it wrote on closing does not count as a
    // change.
    const QByteArray before = bytesOf(path());

    // Root can open the file whatever its permission bits say, so the refusal cannot come from a
    // failed open.
    AnswerStore store(path(), console);
    EXPECT_FALSE(store.isReading());
    EXPECT_EQ(store.find(orion), std::nullopt);
    store.keep(orion, QStringLiteral("別の説明"), fetched);
    EXPECT_EQ(lineCount(console.str()), 1) << console.str();
    EXPECT_NE(console.str().find("別のユーザー"), std::string::npos) << console.str();
    EXPECT_EQ(bytesOf(path()), before);
}

// The user made the file read-only: its answers are shown, nothing is
// written (root could write, so the file itself is compared).
TEST_F(AnswerStoreTest, ReadOnlyFileIsReadAndNeverWritten)
{
    const AnswerKey perseus{orion.service, orion.model, orion.keyword, QStringLiteral("Per")};
    {
        AnswerStore store(path(), console);
        store.keep(orion, orionText, fetched);
    }
    ASSERT_TRUE(QFile::setPermissions(path(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QByteArray before = bytesOf(path());

    AnswerStore store(path(), console);
    // The two states part here: reading works while keeping is off. That is no error, so the
    // console stays empty to the end.
    EXPECT_FALSE(store.isKeeping());
    EXPECT_TRUE(store.isReading());
    EXPECT_EQ(store.find(orion), (StoredAnswer{orionText, fetched}));
    // One new key and one existing key: the first would add a row and the second would replace
    // one. Neither may happen, and neither prints a line.
    store.keep(perseus, QStringLiteral("ペルセウス座の説明"), fetched);
    store.keep(orion, QStringLiteral("上書き"), fetched);
    EXPECT_EQ(store.find(perseus), std::nullopt);
    EXPECT_EQ(store.find(orion), (StoredAnswer{orionText, fetched}));
    EXPECT_EQ(console.str(), "");
    EXPECT_EQ(bytesOf(path()), before);
}

// Files that are SQLite databases but not answers files.
struct ForeignCase {
    const char* name;
    QString table;
};
void PrintTo(const ForeignCase& c, std::ostream* out)
{
    *out << c.name;
}

class ForeignDatabaseTest : public AnswerStoreTest, public ::testing::WithParamInterface<ForeignCase> {};

// These files are valid SQLite databases, so it is their tables, not a damaged file, that must
// make the store refuse them.
TEST_P(ForeignDatabaseTest, SaysTheFormatIsWrongAndLeavesItAlone)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path()).absolutePath()));
    {
        SqliteFile other(path());
        ASSERT_TRUE(other.run(GetParam().table)) << other.lastError().toStdString();
    }
    const QByteArray before = bytesOf(path());
    {
        AnswerStore store(path(), console);
        EXPECT_FALSE(store.isReading());
        store.keep(orion, orionText, fetched);
        EXPECT_EQ(store.find(orion), std::nullopt);
    }
    EXPECT_EQ(lineCount(console.str()), 1) << console.str();
    EXPECT_NE(console.str().find("説明の保存ファイルの形式が違います"), std::string::npos) << console.str();
    // Switching a file to write-ahead mode changes its header, so this also catches a store that
    // sets the mode before it has looked at the tables.
    EXPECT_EQ(bytesOf(path()), before);
}

// One case lacks only the fetched_on column. Another has all six columns but no primary key, and
// then nothing in the table would prevent two rows for one answer key. The last has no answers
// table at all, and the store must not add its own.
INSTANTIATE_TEST_SUITE_P(
    Schemas, ForeignDatabaseTest,
    ::testing::Values(
        ForeignCase{"other_columns", QStringLiteral("CREATE TABLE answers (question TEXT, reply TEXT)")},
        ForeignCase{"one_column_missing",
                    QStringLiteral("CREATE TABLE answers (service TEXT, model TEXT, keyword TEXT,"
                                   " constellation TEXT, answer TEXT, PRIMARY KEY (service, model, keyword,"
                                   " constellation))")},
        ForeignCase{"no_key", QStringLiteral("CREATE TABLE answers (service TEXT, model TEXT, keyword TEXT,"
                                             " constellation TEXT, answer TEXT, fetched_on TEXT)")},
        ForeignCase{"another_programs_tables",
                    QStringLiteral("CREATE TABLE bookmarks (url TEXT, title TEXT)")}),
    testing::CaseName());

// Month and day are padded to two digits: 3 and 9 become 03 and 09.
TEST(FetchedOnLine, NamesTheDateInIsoForm)
{
    EXPECT_EQ(fetchedOnLine(QDate(2026, 3, 9)), QStringLiteral("（2026-03-09 に取得した説明）"));
}

// Fits the records whose stored date was no day: find gives them a null date, and this turns it
// into no text at all.
TEST(FetchedOnLine, IsLeftOutWithoutADate)
{
    EXPECT_EQ(fetchedOnLine(QDate()), QString());
}

}  // namespace
}  // namespace lumivex::info
