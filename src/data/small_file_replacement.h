#pragma once

#include <QByteArrayView>
#include <QString>

namespace lumivex::data {

// Puts `bytes` at `path` whole or not at all: written under a temporary name
// of our own in the same folder (made if missing), flushed to disk, then
// renamed over the old file, so that a crash, a full disk or a second
// writer leaves either the old file or the new one. A symbolic link, FIFO,
// device or folder at `path` is refused, never written through nor
// replaced. No lock file: the last complete writer wins. Abandoned
// temporaries in the folder are removed first. Returns an empty string on
// success, else why not in Japanese.
QString replaceSmallFile(const QString& path, QByteArrayView bytes);

}  // namespace lumivex::data
