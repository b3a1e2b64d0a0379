#pragma once

#include <QByteArray>
#include <QHash>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "telescope/property_news.h"

namespace lumivex::telescope {

// The child's side of its stdout: lines collected from INDI's thread and
// written by a thread of its own every kFlushInterval. A property that
// changes again before it is written is replaced by its latest value (a
// mount reporting its position thousands of times a second is read at
// most ten times a second), unless its state changed, so that a slew's
// Busy is never lost between two Oks.
class RecordOutbox {
public:
    static constexpr std::chrono::milliseconds kFlushInterval{100};
    // "alive" after this long without a line.
    static constexpr std::chrono::milliseconds kAliveInterval{1000};
    // The most lines waiting; INDI's thread waits for room beyond it.
    static constexpr std::size_t kMaxWaiting = 1024;

    explicit RecordOutbox(int fd);
    ~RecordOutbox();
    RecordOutbox(const RecordOutbox&) = delete;
    RecordOutbox& operator=(const RecordOutbox&) = delete;

    void putProperty(const QByteArray& key, PropertyState state, QByteArray line);
    // Written in order with the properties, without waiting for the interval.
    void putSignal(QByteArray line);
    // Writes what waits and ends the writing thread.
    void flushAndStop();

private:
    struct Waiting {
        QByteArray key;
        PropertyState state;
        QByteArray line;
    };

    void run();
    // False when the viewer no longer reads.
    bool writeAll(const QByteArray& bytes) const;

    int fd_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable roomFreed_;
    std::vector<Waiting> waiting_;
    QHash<QByteArray, std::size_t> lastOfKey_;
    bool urgent_ = false;
    bool stopping_ = false;
    std::thread writer_;
};

}  // namespace lumivex::telescope
