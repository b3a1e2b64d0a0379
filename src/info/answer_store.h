#pragma once

#include <chrono>
#include <iosfwd>
#include <optional>

#include <QDate>
#include <QString>

// Descriptions kept for next time, in a SQLite file.
namespace lumivex::info {

// What an answer depends on. The key is deliberately not part of it.
struct AnswerKey {
    QString service;  // "OpenAI", "Gemini"
    QString model;
    QString keyword;
    QString constellation;  // the IAU abbreviation, "Ori"
};

struct StoredAnswer {
    QString text;
    QDate fetchedOn;

    friend bool operator==(const StoredAnswer&, const StoredAnswer&) = default;
};

// One connection to the answers file; several stores, in this program or in
// another viewer, may use the same file at once (write-ahead log, and a wait
// for the other's lock). The file is never a reason to fail: when it cannot
// be created, opened, read or written, one line goes to the console and the
// store keeps nothing from then on.
class AnswerStore {
public:
    AnswerStore(const QString& databasePath, std::ostream& console,
                std::chrono::milliseconds busyTimeout = std::chrono::milliseconds(3'000));
    ~AnswerStore();
    AnswerStore(const AnswerStore&) = delete;
    AnswerStore& operator=(const AnswerStore&) = delete;

    // False after any failure of the file.
    bool isKeeping() const { return keeping_; }

    std::optional<StoredAnswer> find(const AnswerKey& key);
    // Replaces what was kept under the same key.
    void keep(const AnswerKey& key, const QString& text, QDate fetchedOn = QDate::currentDate());

private:
    bool open(const QString& databasePath, std::chrono::milliseconds busyTimeout);
    void giveUp(const QString& reason);

    std::ostream& console_;
    QString connectionName_;
    bool keeping_ = false;
};

// The quiet line under a kept answer: 「（2026-12-16 に取得した説明）」.
QString fetchedOnLine(QDate fetchedOn);

}  // namespace lumivex::info
