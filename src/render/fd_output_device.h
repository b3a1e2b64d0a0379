#pragma once

#include <QByteArray>
#include <QIODevice>

namespace lumivex::render {

// A write-only device over an open file descriptor that remembers the first
// error the system reports. Qt's PDF and SVG writers carry on after a failed
// write() and say they succeeded, so whoever hands them this device asks it
// afterwards. Writes are gathered in memory and passed on in large pieces;
// once a write has failed, every later one fails too.
class FdOutputDevice : public QIODevice {
public:
    explicit FdOutputDevice(int fd);  // the descriptor stays the caller's to close
    FdOutputDevice(const FdOutputDevice&) = delete;
    FdOutputDevice& operator=(const FdOutputDevice&) = delete;

    bool isSequential() const override { return true; }
    void close() override;

    // Passes on what is gathered and has the system put the file on disk
    // (fsync). False when that or any earlier write failed.
    bool finish();

    // The errno of the first failure, 0 while there has been none.
    int firstError() const { return firstError_; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool passOn(const char* data, qint64 size);
    bool passOnGathered();

    int fd_;
    int firstError_ = 0;
    QByteArray gathered_;
};

}  // namespace lumivex::render
