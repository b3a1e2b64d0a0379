#pragma once

#include <QSaveFile>
#include <QString>
#include <functional>

namespace lumivex::render {

// Writes a file through write(device) under a temporary name in its folder
// and renames it into place only when write returns true; otherwise nothing
// is left behind. Returns an empty string on success, else why not in
// Japanese, naming the file.
QString writeFileWhole(const QString& path, const std::function<bool(QIODevice&)>& write);

}  // namespace lumivex::render
