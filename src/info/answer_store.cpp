#include "info/answer_store.h"

#include <atomic>
#include <ostream>

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace lumivex::info {

namespace {

const QString driverName = QStringLiteral("QSQLITE");

QString nextConnectionName()
{
    static std::atomic<unsigned> counter{0};
    return QStringLiteral("lumivex-answers-%1").arg(counter.fetch_add(1));
}

// Runs `sql`; the error text when it fails.
std::optional<QString> run(QSqlQuery& query, const QString& sql)
{
    if (query.exec(sql))
        return std::nullopt;
    return query.lastError().text();
}

// An unset setting arrives as a null QString, which binds as SQL NULL: an
// empty keyword is a keyword like any other.
QString notNull(const QString& value)
{
    return value.isNull() ? QStringLiteral("") : value;
}

}  // namespace

AnswerStore::AnswerStore(const QString& databasePath, std::ostream& console,
                         std::chrono::milliseconds busyTimeout)
    : console_(console), connectionName_(nextConnectionName())
{
    keeping_ = open(databasePath, busyTimeout);
}

AnswerStore::~AnswerStore()
{
    if (QSqlDatabase::contains(connectionName_)) {
        QSqlDatabase::database(connectionName_, false).close();
        QSqlDatabase::removeDatabase(connectionName_);
    }
}

bool AnswerStore::open(const QString& databasePath, std::chrono::milliseconds busyTimeout)
{
    const QString folder = QFileInfo(databasePath).absolutePath();
    if (!QDir().mkpath(folder)) {
        giveUp(QStringLiteral("フォルダ %1 を作れません").arg(QDir::toNativeSeparators(folder)));
        return false;
    }
    if (!QSqlDatabase::isDriverAvailable(driverName)) {
        giveUp(QStringLiteral("Qt の SQLite ドライバがありません (libqt6sql6-sqlite)"));
        return false;
    }
    QSqlDatabase database = QSqlDatabase::addDatabase(driverName, connectionName_);
    database.setDatabaseName(databasePath);
    database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeout.count()));
    if (!database.open()) {
        giveUp(database.lastError().text());
        return false;
    }
    QSqlQuery query(database);
    // The first statement reads the file: a damaged or foreign file fails here.
    for (const QString& sql :
         {QStringLiteral("PRAGMA journal_mode=WAL"),
          QStringLiteral("CREATE TABLE IF NOT EXISTS answers ("
                         "service TEXT NOT NULL, model TEXT NOT NULL, keyword TEXT NOT NULL,"
                         " constellation TEXT NOT NULL, answer TEXT NOT NULL, fetched_on TEXT NOT NULL,"
                         " PRIMARY KEY (service, model, keyword, constellation))")}) {
        if (const auto error = run(query, sql)) {
            giveUp(*error);
            return false;
        }
    }
    return true;
}

std::optional<StoredAnswer> AnswerStore::find(const AnswerKey& key)
{
    if (!keeping_)
        return std::nullopt;
    QSqlQuery query(QSqlDatabase::database(connectionName_, false));
    query.prepare(
        QStringLiteral("SELECT answer, fetched_on FROM answers"
                       " WHERE service = ? AND model = ? AND keyword = ? AND constellation = ?"));
    for (const QString& value : {key.service, key.model, key.keyword, key.constellation})
        query.addBindValue(notNull(value));
    if (!query.exec()) {
        giveUp(query.lastError().text());
        return std::nullopt;
    }
    if (!query.next())
        return std::nullopt;
    return StoredAnswer{query.value(0).toString(), QDate::fromString(query.value(1).toString(), Qt::ISODate)};
}

void AnswerStore::keep(const AnswerKey& key, const QString& text, QDate fetchedOn)
{
    if (!keeping_)
        return;
    QSqlQuery query(QSqlDatabase::database(connectionName_, false));
    query.prepare(
        QStringLiteral("INSERT OR REPLACE INTO answers"
                       " (service, model, keyword, constellation, answer, fetched_on)"
                       " VALUES (?, ?, ?, ?, ?, ?)"));
    for (const QString& value :
         {key.service, key.model, key.keyword, key.constellation, text, fetchedOn.toString(Qt::ISODate)})
        query.addBindValue(notNull(value));
    if (!query.exec())
        giveUp(query.lastError().text());
}

void AnswerStore::giveUp(const QString& reason)
{
    keeping_ = false;
    console_ << QStringLiteral("説明の保存ファイルを使えないため、説明を保存せずに続けます: %1\n")
                    .arg(reason.simplified())
                    .toStdString()
             << std::flush;
}

QString fetchedOnLine(QDate fetchedOn)
{
    return QStringLiteral("（%1 に取得した説明）").arg(fetchedOn.toString(Qt::ISODate));
}

}  // namespace lumivex::info
