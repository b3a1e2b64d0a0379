#pragma once

#include <QString>
#include <optional>

namespace lumivex::data {

// A module file as large as this is not one of ours (they are a few MB, with debug information).
inline constexpr qint64 kMaxModuleBytes = 512LL * 1024 * 1024;

// Why the file at `path` must not be handed to the dynamic loader, or
// nothing when it may. The loader maps the file's parts where its headers
// say they are: a part beyond the end of a truncated file is a SIGBUS at
// first touch, not an error, so the headers are checked against the file's
// size first. A FIFO would block the loader's open, a device would be read
// without end: only a regular file, opened without blocking, is looked at.
std::optional<QString> moduleFileProblem(const QString& path);

}  // namespace lumivex::data
