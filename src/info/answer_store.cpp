/*
 * Keeps answers in one SQLite table and looks them up by service, model, keyword and
 * constellation. Opening runs in a fixed order: folder, file check, connection, then table check,
 * and a store becomes usable only after the last. Lookups and writes first pass through ready(),
 * which repeats an opening that met a lock. Each statement goes through run(), whose outcome
 * decides what follows: a lock skips this one use, while any other failure switches the store off
 * for good.
 */
#include "info/answer_store.h"

#include <algorithm>
#include <atomic>
#include <ostream>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "info/answer_file_check.h"
#include "info/safe_text.h"

namespace lumivex::info {

namespace {

using namespace std::chrono_literals;

const QString driverName = QStringLiteral("QSQLITE");
const QString tableName = QStringLiteral("answers");
const QString wrongFormat = QStringLiteral("説明の保存ファイルの形式が違います");

// The columns of the answers table, in order; the first four are the key.
const QStringList columns = {QStringLiteral("service"), QStringLiteral("model"),
                             QStringLiteral("keyword"), QStringLiteral("constellation"),
                             QStringLiteral("answer"),  QStringLiteral("fetched_on")};
// The table check compares these places with the file's primary key, so the key columns must stay
// at the front of the list.
constexpr int keyColumns = 4;

// SQLite waits this long inside one statement before it reports a lock; the
// store tries again until its patience is spent, so that a program that is
// closing never waits longer than this.
constexpr std::chrono::milliseconds lockWaitSlice = 50ms;

// Qt finds connections by name across the whole program, so two stores sharing a name would share
// a connection. The atomic counter keeps names distinct even when stores are made on different
// threads.
QString nextConnectionName()
{
    static std::atomic<unsigned> counter{0};
    return QStringLiteral("lumivex-answers-%1").arg(counter.fetch_add(1));
}

// SQLITE_BUSY and SQLITE_LOCKED, with or without their extended codes.
bool isLockError(const QSqlError& error)
{
    // SQLite puts the primary code in the low byte: the extended code 261 is 256 + 5, so it counts
    // as busy. Text that is not a number becomes 0, which is no lock.
    const int primary = error.nativeErrorCode().toInt() & 0xff;
    return primary == 5 || primary == 6;
}

// An unset setting arrives as a null QString, which binds as SQL NULL: an
// empty keyword is a keyword like any other.
QString notNull(const QString& value)
{
    return value.isNull() ? QStringLiteral("") : value;
}

}  // namespace

// A negative patience becomes zero, which still allows one try of each statement. The file is
// opened here already, so construction itself may wait for a lock.
AnswerStore::AnswerStore(const QString& databasePath, std::ostream& console,
                         std::chrono::milliseconds patience, std::function<bool()> stopWaiting)
    : databasePath_(databasePath),
      console_(console),
      patience_(std::max(patience, 0ms)),
      stopWaiting_(std::move(stopWaiting)),
      connectionName_(nextConnectionName())
{
    open();
}

AnswerStore::~AnswerStore()
{
    if (QSqlDatabase::contains(connectionName_)) {
        // The false keeps Qt from opening the connection just to close it. The temporary handle is
        // gone at the end of this statement, as removeDatabase needs no handle left in use.
        QSqlDatabase::database(connectionName_, false).close();
        QSqlDatabase::removeDatabase(connectionName_);
    }
}

bool AnswerStore::ready()
{
    // Only an opening that met a lock is repeated; a store that is off stays off.
    if (state_ == State::NotOpenYet)
        open();
    return state_ == State::Writable || state_ == State::ReadOnly;
}

void AnswerStore::open()
{
    const QString folder = QFileInfo(databasePath_).absolutePath();
    if (!QDir().mkpath(folder))
        return giveUp(QStringLiteral("フォルダ %1 を作れません").arg(QDir::toNativeSeparators(folder)));
    AnswerFileCheck check = checkAnswersFile(databasePath_);
    if (check.use == AnswerFileCheck::Use::CreateNew) {
        if (const std::optional<QString> problem = createAnswersFile(databasePath_))
            return giveUp(*problem);
        check = checkAnswersFile(databasePath_);  // made by us, or by another viewer just now
    }
    if (check.use == AnswerFileCheck::Use::Refuse)
        return giveUp(check.problem);
    // The second check found nothing again, so the file was removed between creation and check.
    // Giving up here avoids a loop of creating and checking.
    if (check.use == AnswerFileCheck::Use::CreateNew)
        return giveUp(
            QStringLiteral("%1 が作ったそばから消えました").arg(QDir::toNativeSeparators(databasePath_)));
    if (!QSqlDatabase::isDriverAvailable(driverName))
        return giveUp(QStringLiteral("Qt の SQLite ドライバがありません (libqt6sql6-sqlite)"));

    const bool writable = check.use == AnswerFileCheck::Use::ReadWrite;
    // After a lock the connection is closed but still registered, so a repeated opening takes it
    // up again instead of adding a second one under the same name.
    QSqlDatabase database = QSqlDatabase::contains(connectionName_)
                                ? QSqlDatabase::database(connectionName_, false)
                                : QSqlDatabase::addDatabase(driverName, connectionName_);
    database.setDatabaseName(databasePath_);
    // A patience of 3000 ms gives slices of 50 ms; a patience of 20 ms gives one of 20 ms. Options
    // take effect only when set before open().
    QString options =
        QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(std::min(patience_, lockWaitSlice).count());
    if (!writable)
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    database.setConnectOptions(options);
    if (!database.open())
        return giveUp(database.lastError().text());
    switch (checkedTables(writable)) {
    case Outcome::Done: state_ = writable ? State::Writable : State::ReadOnly; return;
    case Outcome::Locked:
        database.close();  // opened afresh at the next use
        reportLockOnce();
        return;
    case Outcome::Failed: return giveUp(lastError_);
    }
}

// Accepts a file that has the expected answers table or no tables at all, and creates the table
// only in a writable one. Other tables beside a valid answers table do no harm.
AnswerStore::Outcome AnswerStore::checkedTables(bool writable)
{
    QSqlQuery query(QSqlDatabase::database(connectionName_, false));
    // The first statement reads the file: a damaged or foreign file fails here.
    if (const Outcome outcome =
            run(query, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
        outcome != Outcome::Done)
        return outcome;
    QStringList tables;
    while (query.next()) {
        const QString name = query.value(0).toString();
        // SQLite reserves this prefix for its own tables, which therefore do not mark a file as
        // foreign.
        if (!name.startsWith(QStringLiteral("sqlite_")))
            tables.append(name);
    }
    // Ends the read, since an unfinished SELECT would stand in the way of the later change of
    // journal mode.
    query.finish();
    if (tables.contains(tableName)) {
        if (const Outcome outcome = run(query, QStringLiteral("PRAGMA table_info(answers)"));
            outcome != Outcome::Done)
            return outcome;
        QStringList names;
        bool keyAsExpected = true;
        // table_info: cid, name, type, notnull, dflt_value, pk (1-based place in the key, 0: none)
        while (query.next()) {
            const int place = static_cast<int>(names.size());
            names.append(query.value(1).toString());
            // The four key columns must report 1, 2, 3, 4 in that order, and the remaining two 0.
            keyAsExpected = keyAsExpected && query.value(5).toInt() == (place < keyColumns ? place + 1 : 0);
        }
        query.finish();
        if (names != columns || !keyAsExpected) {
            lastError_ = wrongFormat;
            return Outcome::Failed;
        }
        hasTable_ = true;
    } else if (!tables.isEmpty()) {
        // Some other program's database: not ours to add to.
        lastError_ = wrongFormat;
        return Outcome::Failed;
    }
    // Everything below writes to the file. An empty read-only file leaves here with hasTable_
    // still false, so find() returns nothing without running a query.
    if (!writable)
        return Outcome::Done;
    if (const Outcome outcome = run(query, QStringLiteral("PRAGMA journal_mode=WAL"));
        outcome != Outcome::Done)
        return outcome;
    query.finish();
    if (hasTable_)
        return Outcome::Done;
    // Another viewer may have created the table since the list was read; IF NOT EXISTS makes that
    // a success.
    const Outcome created = run(
        query, QStringLiteral("CREATE TABLE IF NOT EXISTS answers ("
                              "service TEXT NOT NULL, model TEXT NOT NULL, keyword TEXT NOT NULL,"
                              " constellation TEXT NOT NULL, answer TEXT NOT NULL, fetched_on TEXT NOT NULL,"
                              " PRIMARY KEY (service, model, keyword, constellation))"));
    hasTable_ = created == Outcome::Done;
    return created;
}

std::optional<StoredAnswer> AnswerStore::find(const AnswerKey& key)
{
    if (!ready() || !hasTable_)
        return std::nullopt;
    QSqlQuery query(QSqlDatabase::database(connectionName_, false));
    query.setForwardOnly(true);
    // No more of a long answer than the panel shows leaves the file: one
    // character over tells that it was cut. A date longer than one is no date.
    query.prepare(QStringLiteral(
        "SELECT substr(CAST(answer AS TEXT), 1, ?), substr(CAST(fetched_on AS TEXT), 1, 11) FROM answers"
        " WHERE service = ? AND model = ? AND keyword = ? AND constellation = ?"));
    // Values bind by position: the length limit belongs to the first question mark, ahead of the
    // four key values.
    query.addBindValue(static_cast<qlonglong>(kPanelAnswerChars + 1));
    for (const QString& value : {key.service, key.model, key.keyword, key.constellation})
        query.addBindValue(notNull(value));
    switch (run(query)) {
    case Outcome::Done: break;
    case Outcome::Locked: reportLockOnce(); return std::nullopt;
    case Outcome::Failed: giveUp(lastError_); return std::nullopt;
    }
    if (!query.next())
        return std::nullopt;
    // Files written by earlier versions hold answers as they came.
    const QString text = panelSafeAnswer(query.value(0).toString());
    if (text.isEmpty())
        return std::nullopt;
    // A date such as 2026-12-16 has 10 characters, so an eleventh makes parsing fail and yields an
    // invalid date. The answer is still returned.
    return StoredAnswer{text, QDate::fromString(query.value(1).toString(), QStringLiteral("yyyy-MM-dd"))};
}

void AnswerStore::keep(const AnswerKey& key, const QString& text, QDate fetchedOn)
{
    if (!ready() || state_ != State::Writable)
        return;
    QSqlQuery query(QSqlDatabase::database(connectionName_, false));
    query.prepare(
        QStringLiteral("INSERT OR REPLACE INTO answers"
                       " (service, model, keyword, constellation, answer, fetched_on)"
                       " VALUES (?, ?, ?, ?, ?, ?)"));
    // The order must follow the column list in the statement. An invalid date formats as a null
    // string, which notNull turns into an empty one that the NOT NULL column accepts.
    for (const QString& value : {key.service, key.model, key.keyword, key.constellation,
                                 panelSafeAnswer(text), fetchedOn.toString(Qt::ISODate)})
        query.addBindValue(notNull(value));
    switch (run(query)) {
    case Outcome::Done: return;
    case Outcome::Locked: return reportLockOnce();
    case Outcome::Failed: return giveUp(lastError_);
    }
}

AnswerStore::Outcome AnswerStore::run(QSqlQuery& query, const QString& sql)
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        // An empty sql means the query was prepared and bound by the caller; its values stay
        // bound, so it can be repeated as it is.
        if (sql.isEmpty() ? query.exec() : query.exec(sql))
            return Outcome::Done;
        const QSqlError error = query.lastError();
        if (!isLockError(error)) {
            lastError_ = error.text();
            return Outcome::Failed;
        }
        // Tested after a failed try, so a statement runs at least once. A request to stop is
        // noticed between tries, after at most one lock slice.
        if (std::chrono::milliseconds(waited.elapsed()) >= patience_ || (stopWaiting_ && stopWaiting_()))
            return Outcome::Locked;
    }
}

void AnswerStore::giveUp(const QString& reason)
{
    state_ = State::Off;
    // simplified() folds line breaks in the reason into spaces, which keeps the message on one
    // line.
    console_ << QStringLiteral("説明の保存ファイルを使えないため、説明を保存せずに続けます: %1\n")
                    .arg(consoleSafeText(reason.simplified()))
                    .toStdString()
             << std::flush;
}

void AnswerStore::reportLockOnce()
{
    // The flag is never reset, so later locks in the same store pass silently.
    if (lockReported_)
        return;
    lockReported_ = true;
    console_ << "説明の保存ファイルが他のプログラムに使われているため、今回は保存ファイルを使わずに続けます\n"
             << std::flush;
}

QString fetchedOnLine(QDate fetchedOn)
{
    if (!fetchedOn.isValid())
        return {};
    return QStringLiteral("（%1 に取得した説明）").arg(fetchedOn.toString(Qt::ISODate));
}

}  // namespace lumivex::info
