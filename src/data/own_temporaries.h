#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <chrono>
#include <string_view>

namespace lumivex::data {

// Files are written under a hidden name of their own in the folder they go
// to, ".lumivex-<random>.part", and renamed into place once whole.

// A temporary of our own, made new in the folder (opened as a folder or
// with O_PATH): fd and name, or the errno that stopped it (fd -1).
struct OwnTemporary {
    int fd = -1;
    QByteArray name;
    int error = 0;
};
OwnTemporary createOwnTemporary(int folderFd, mode_t mode = 0666);

// Whether `name` is one createOwnTemporary makes.
bool isOwnTemporaryName(std::string_view name);

// A temporary left unmodified this long was abandoned: its writer was killed
// or the machine stopped. A live writer touches its file all the time.
inline constexpr std::chrono::minutes kAbandonedTemporaryAge{15};

// Removes the temporaries in the folder that writers left behind: a name
// of ours, a regular file (a link of that name is left alone, never
// followed), the user's own, unmodified for kAbandonedTemporaryAge. Age and
// not the writer's process decides: the folder may be shared with another
// machine, whose processes cannot be seen, and process ids are reused.
// Returns how many were removed.
int removeAbandonedTemporaries(int folderFd);

}  // namespace lumivex::data
