#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

namespace lumivex::testing {

// A connection of its own to a SQLite file: what another program (or the
// sqlite3 tool) would write there or see there. Use it on one thread.
class SqliteFile {
public:
    explicit SqliteFile(const QString& path);
    ~SqliteFile();
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    // Runs one statement with `values` bound in order; false when it fails (see lastError).
    bool run(const QString& sql, const QVariantList& values = {});
    // The first column of the first row; invalid when there is none or it fails.
    QVariant value(const QString& sql, const QVariantList& values = {});
    QString lastError() const { return lastError_; }

private:
    QString connectionName_;
    QString lastError_;
};

// The answers table as the program writes it.
inline const QString kAnswersTable = QStringLiteral(
    "CREATE TABLE answers (service TEXT NOT NULL, model TEXT NOT NULL, keyword TEXT NOT NULL,"
    " constellation TEXT NOT NULL, answer TEXT NOT NULL, fetched_on TEXT NOT NULL,"
    " PRIMARY KEY (service, model, keyword, constellation))");

}  // namespace lumivex::testing
