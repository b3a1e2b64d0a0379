/*
 * Each object opens a SQLite file under a connection name of its own and keeps only that name and
 * the last error text. Every statement looks the connection up again by name. A failed open does
 * not throw; its message waits in the error text.
 */
#include "support/sqlite_file.h"

#include <atomic>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace lumivex::testing {

SqliteFile::SqliteFile(const QString& path)
{
    // Two objects with one name would clash: addDatabase replaces a connection that already has
    // the name.
    static std::atomic<unsigned> counter{0};
    connectionName_ = QStringLiteral("test-sqlite-file-%1").arg(counter.fetch_add(1));
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
    database.setDatabaseName(path);
    if (!database.open())
        lastError_ = database.lastError().text();
}

SqliteFile::~SqliteFile()
{
    // The handle is a temporary that is gone after this statement, so it no longer holds the
    // connection when removeDatabase drops it.
    QSqlDatabase::database(connectionName_, false).close();
    QSqlDatabase::removeDatabase(connectionName_);
}

bool SqliteFile::run(const QString& sql, const QVariantList& values)
{
    QSqlQuery query(QSqlDatabase::database(connectionName_, false));
    bool done = query.prepare(sql);
    for (const QVariant& value : values)
        query.addBindValue(value);
    // After a failed prepare, exec is skipped and lastError keeps the prepare's message.
    done = done && query.exec();
    if (!done)
        lastError_ = query.lastError().text();
    return done;
}

QVariant SqliteFile::value(const QString& sql, const QVariantList& values)
{
    QSqlQuery query(QSqlDatabase::database(connectionName_, false));
    query.prepare(sql);
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec() || !query.next()) {
        lastError_ = query.lastError().text();
        return {};
    }
    return query.value(0);
}

}  // namespace lumivex::testing
