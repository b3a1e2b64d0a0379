#pragma once

#include <QIODevice>
#include <QString>
#include <functional>

namespace lumivex::render {

// Writes a file through write(device) under a temporary name in its folder
// and renames it into place only when write returned true and every byte
// reached the disk (each write, the final flush and fsync checked);
// otherwise nothing is left behind and a file already there is untouched.
// Writes only to a new name or over the user's own writable regular file:
// a symbolic link, folder, device or FIFO at path is refused, never written
// through nor replaced. Returns an empty string on success, else why not in
// Japanese, naming the file.
QString writeFileWhole(const QString& path, const std::function<bool(QIODevice&)>& write);

}  // namespace lumivex::render
