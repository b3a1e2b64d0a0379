/*
 * Queues lines from several threads and lets one writer thread put them on a file descriptor in
 * batches. Callers fill waiting_ under the mutex; run swaps the whole vector out and writes it
 * unlocked, so a slow reader holds up putProperty only once the queue is full. lastOfKey_ holds
 * indices into waiting_ and must be cleared whenever that vector is emptied. Once stopping_ is
 * set, no further lines are queued.
 */
#include "telescope/indi_client/record_outbox.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace lumivex::telescope {

RecordOutbox::RecordOutbox(int fd) : fd_(fd), writer_([this] { run(); }) {}

RecordOutbox::~RecordOutbox()
{
    flushAndStop();
}

void RecordOutbox::putProperty(const QByteArray& key, PropertyState state, QByteArray line)
{
    std::unique_lock<std::mutex> lock(mutex_);
    const auto last = lastOfKey_.constFind(key);
    // Ok, Busy, Ok for one key takes three slots, since each state differs from the one at the
    // remembered index; a further Ok overwrites the third.
    if (last != lastOfKey_.cend() && waiting_[*last].state == state) {
        waiting_[*last].line = std::move(line);
        return;
    }
    roomFreed_.wait(lock, [this] { return waiting_.size() < kMaxWaiting || stopping_; });
    if (stopping_)
        return;
    lastOfKey_.insert(key, waiting_.size());
    waiting_.push_back(Waiting{key, state, std::move(line)});
    if (waiting_.size() >= kMaxWaiting)
        wake_.notify_one();
}

void RecordOutbox::putSignal(QByteArray line)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_)
        return;
    waiting_.push_back(Waiting{{}, PropertyState::Idle, std::move(line)});
    // A later value of a property must not overtake the signal.
    lastOfKey_.clear();
    urgent_ = true;
    wake_.notify_one();
}

void RecordOutbox::flushAndStop()
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        wake_.notify_one();
        roomFreed_.notify_all();
    }
    // The thread is not joinable once joined, so the destructor may follow an explicit call. A
    // thread joining itself would throw, hence the id check.
    if (writer_.joinable() && writer_.get_id() != std::this_thread::get_id())
        writer_.join();
}

void RecordOutbox::run()
{
    auto lastWrite = std::chrono::steady_clock::now();
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait_for(lock, kFlushInterval,
                       [this] { return urgent_ || stopping_ || waiting_.size() >= kMaxWaiting; });
        std::vector<Waiting> batch;
        batch.swap(waiting_);
        lastOfKey_.clear();
        urgent_ = false;
        // Read under the same lock as the swap: once it is true no line can be added, so this
        // batch is the last.
        const bool stop = stopping_;
        roomFreed_.notify_all();
        lock.unlock();
        QByteArray bytes;
        for (const Waiting& waiting : batch)
            bytes += waiting.line;
        const auto now = std::chrono::steady_clock::now();
        if (bytes.isEmpty() && now - lastWrite >= kAliveInterval)
            bytes = "alive\n";
        if (!bytes.isEmpty()) {
            lastWrite = now;
            // Nobody reads any more: the viewer has gone or given this client up.
            if (!writeAll(bytes))
                std::_Exit(0);
        }
        if (stop)
            return;
        lock.lock();
    }
}

bool RecordOutbox::writeAll(const QByteArray& bytes) const
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd_, data, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        // A write may take only part of the bytes; the loop goes on from there.
        data += written;
        left -= written;
    }
    return true;
}

}  // namespace lumivex::telescope
