/*
 * Runs an AnswerStore on a second thread, so that slow file work stays off the caller's event
 * loop. Requests become queued jobs on worker_, run in the order they were posted; results return
 * as queued calls on caller_. The first request starts the thread, and the first job that needs
 * the store opens it. Console text is handed back through lines_ under linesMutex_, because
 * console_ is written on the caller's side.
 */
#include "info/background_answer_store.h"

#include <ostream>

namespace lumivex::info {

BackgroundAnswerStore::BackgroundAnswerStore(QString databasePath, std::ostream& console,
                                             std::chrono::milliseconds patience)
    : databasePath_(std::move(databasePath)),
      console_(console),
      patience_(patience),
      worker_(std::make_unique<QObject>())
{
    thread_.setObjectName(QStringLiteral("answers file"));
    worker_->moveToThread(&thread_);
}

BackgroundAnswerStore::~BackgroundAnswerStore()
{
    if (thread_.isRunning()) {
        // Set before the closing job is posted, so lookups still queued return early and the
        // store's stop callback already answers true.
        stopping_ = true;
        // After the jobs already waiting; the connection closes on the thread that opened it.
        runThere([this] {
            store_.reset();
            passConsoleLines();
            QThread::currentThread()->quit();
        });
        // The queued jobs use this object's members, so destruction must not go on before the last
        // one has run.
        thread_.wait();
    }
    worker_.reset();
    // Calls still queued on caller_ are dropped when it is destroyed, so lines left over are
    // written directly here.
    writeConsoleLines();
}

void BackgroundAnswerStore::find(const AnswerKey& key, FoundHandler onFound)
{
    runThere([this, key, onFound = std::move(onFound)] {
        if (stopping_)
            return;  // nobody is waiting for the answer any more
        const std::optional<StoredAnswer> found = store().find(key);
        passConsoleLines();
        runHere([onFound, found] { onFound(found); });
    });
}

void BackgroundAnswerStore::keep(const AnswerKey& key, const QString& text, QDate fetchedOn)
{
    runThere([this, key, text, fetchedOn] {
        store().keep(key, text, fetchedOn);
        passConsoleLines();
    });
}

void BackgroundAnswerStore::runThere(std::function<void()> job)
{
    if (!thread_.isRunning())
        thread_.start();
    QMetaObject::invokeMethod(worker_.get(), std::move(job), Qt::QueuedConnection);
}

void BackgroundAnswerStore::runHere(std::function<void()> job)
{
    QMetaObject::invokeMethod(&caller_, std::move(job), Qt::QueuedConnection);
}

AnswerStore& BackgroundAnswerStore::store()
{
    if (!store_)
        store_ = std::make_unique<AnswerStore>(databasePath_, storeConsole_, patience_,
                                               [this] { return stopping_.load(); });
    return *store_;
}

void BackgroundAnswerStore::passConsoleLines()
{
    std::string lines = storeConsole_.str();
    if (lines.empty())
        return;
    storeConsole_.str(std::string());
    {
        const std::lock_guard lock(linesMutex_);
        lines_ += lines;
    }
    runHere([this] { writeConsoleLines(); });
}

void BackgroundAnswerStore::writeConsoleLines()
{
    std::string lines;
    {
        const std::lock_guard lock(linesMutex_);
        // Swapping empties lines_, so a later queued call finds nothing to repeat, and the lock is
        // released before the slow write.
        lines.swap(lines_);
    }
    if (!lines.empty())
        console_ << lines << std::flush;
}

}  // namespace lumivex::info
