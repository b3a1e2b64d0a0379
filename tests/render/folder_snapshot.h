#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace lumivex::render::testing {

// One line per entry of a folder, dot files included, looked at without
// following links: the name, its kind, and a digest of a regular file's
// bytes or where a link points. Equal snapshots: nothing there was touched.
QStringList folderSnapshot(const QString& folder);

// Writes bytes to a new or existing file; false when that failed.
bool writeBytes(const QString& path, const QByteArray& bytes);
QByteArray readBytes(const QString& path);

// Recognisable bytes standing for a good file written earlier.
QByteArray goodOldBytes(int size);

}  // namespace lumivex::render::testing
