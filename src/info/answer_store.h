#pragma once

#include <chrono>
#include <functional>
#include <iosfwd>
#include <optional>

#include <QDate>
#include <QString>

class QSqlQuery;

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
    QDate fetchedOn;  // invalid when the file holds no readable date

    friend bool operator==(const StoredAnswer&, const StoredAnswer&) = default;
};

// One connection to the answers file; several stores, in this program or in
// another viewer, may use the same file at once (write-ahead log, and a wait
// for the other's lock). Every call may wait for the file: use it from a
// thread of its own (BackgroundAnswerStore), and destroy it there.
//
// The file is never a reason to fail. It is opened only as a regular file of
// the user (or made new); one the user made read-only is read and never
// written. When it cannot be used, one line goes to the console and the store
// keeps nothing from then on. A file locked by another program longer than
// `patience` only skips that one use (one console line the first time).
//
// What is kept and what is read back is the answer as the panel shows it:
// cleaned (panelSafeAnswer) and at most kPanelAnswerChars characters.
class AnswerStore {
public:
    // `stopWaiting` ends a wait for a lock early (the program is closing).
    AnswerStore(const QString& databasePath, std::ostream& console,
                std::chrono::milliseconds patience = std::chrono::milliseconds(3'000),
                std::function<bool()> stopWaiting = {});
    ~AnswerStore();
    AnswerStore(const AnswerStore&) = delete;
    AnswerStore& operator=(const AnswerStore&) = delete;

    // False once the file has failed, and for a read-only file.
    bool isKeeping() const { return state_ == State::NotOpenYet || state_ == State::Writable; }
    // False once the file has failed.
    bool isReading() const { return state_ != State::Off; }

    std::optional<StoredAnswer> find(const AnswerKey& key);
    // Replaces what was kept under the same key.
    void keep(const AnswerKey& key, const QString& text, QDate fetchedOn = QDate::currentDate());

private:
    enum class State {
        NotOpenYet,  // opening met another program's lock: tried again at the next use
        Writable,
        ReadOnly,
        Off,
    };
    enum class Outcome { Done, Locked, Failed };

    bool ready();
    void open();
    Outcome checkedTables(bool writable);
    // Runs the prepared `query`, or `sql` when given, waiting for a lock up to patience_.
    Outcome run(QSqlQuery& query, const QString& sql = {});
    void giveUp(const QString& reason);
    void reportLockOnce();

    QString databasePath_;
    std::ostream& console_;
    std::chrono::milliseconds patience_;
    std::function<bool()> stopWaiting_;
    QString connectionName_;
    State state_ = State::NotOpenYet;
    bool hasTable_ = false;  // a read-only file may hold no answers at all
    bool lockReported_ = false;
    QString lastError_;  // of the last Failed outcome
};

// The quiet line under a kept answer: 「（2026-12-16 に取得した説明）」;
// empty for an invalid date, so that no half line is shown.
QString fetchedOnLine(QDate fetchedOn);

}  // namespace lumivex::info
