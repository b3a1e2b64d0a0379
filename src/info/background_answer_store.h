#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>

#include <QObject>
#include <QString>
#include <QThread>

#include "info/answer_store.h"

// The answers file used from a thread of its own, so that a locked file, a
// huge row or the first creation of the file never holds up the caller's
// event loop (the window).
namespace lumivex::info {

class BackgroundAnswerStore {
public:
    using FoundHandler = std::function<void(std::optional<StoredAnswer>)>;

    // Nothing is opened, and no thread started, before the first call.
    BackgroundAnswerStore(QString databasePath, std::ostream& console,
                          std::chrono::milliseconds patience = std::chrono::milliseconds(3'000));
    // Keeps what it was asked to keep, unless the file is locked (then the
    // wait ends at once); lookups not yet answered are dropped.
    ~BackgroundAnswerStore();
    BackgroundAnswerStore(const BackgroundAnswerStore&) = delete;
    BackgroundAnswerStore& operator=(const BackgroundAnswerStore&) = delete;

    // `onFound` runs later on the caller's event loop, never inside this call.
    // Calls are carried out in the order they are made.
    void find(const AnswerKey& key, FoundHandler onFound);
    void keep(const AnswerKey& key, const QString& text, QDate fetchedOn = QDate::currentDate());

private:
    // On the store's thread, in order.
    void runThere(std::function<void()> job);
    // Back on the caller's thread.
    void runHere(std::function<void()> job);
    AnswerStore& store();
    void passConsoleLines();
    void writeConsoleLines();

    QString databasePath_;
    std::ostream& console_;
    std::chrono::milliseconds patience_;

    QThread thread_;
    std::unique_ptr<QObject> worker_;  // lives on thread_
    QObject caller_;                   // lives on the caller's thread
    std::atomic<bool> stopping_{false};

    // Touched on thread_ only.
    std::unique_ptr<AnswerStore> store_;
    std::ostringstream storeConsole_;

    // The store's console lines on their way to console_.
    std::mutex linesMutex_;
    std::string lines_;
};

}  // namespace lumivex::info
