#pragma once

#include <QString>
#include <QTemporaryDir>

namespace lumivex::render::testing {

// A tmpfs of the given size on a fresh temporary folder, so that writes meet
// a full or a read-only file system for real. Mounting needs root (or
// CAP_SYS_ADMIN); when it is not permitted, skipReason() says so and the
// test skips. Unmounted when it goes.
class SmallFileSystem {
public:
    explicit SmallFileSystem(int sizeKiB);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    const QString& skipReason() const { return skipReason_; }
    QString filePath(const QString& name) const { return mountPoint_.filePath(name); }
    QString path() const { return mountPoint_.path(); }

    // Makes it read-only; false when that failed.
    bool remountReadOnly();

private:
    QTemporaryDir mountPoint_;
    bool mounted_ = false;
    QString skipReason_;
};

// Sets a file's or folder's immutable attribute (chattr +i) while it lives:
// the way to make something read-only that root cannot write either.
// failure() says why not when the file system or the user cannot.
class ImmutableWhileAlive {
public:
    explicit ImmutableWhileAlive(const QString& path);
    ~ImmutableWhileAlive();
    ImmutableWhileAlive(const ImmutableWhileAlive&) = delete;
    ImmutableWhileAlive& operator=(const ImmutableWhileAlive&) = delete;

    const QString& failure() const { return failure_; }

private:
    bool setFlag(bool on);

    QString path_;
    bool set_ = false;
    QString failure_;
};

}  // namespace lumivex::render::testing
