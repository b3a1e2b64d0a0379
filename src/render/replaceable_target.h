#pragma once

#include <sys/types.h>

#include <QString>

namespace lumivex::render {

// What an export finds at the name it is about to take, looked at without
// following a symbolic link.
struct TargetLook {
    bool absent = false;    // nothing there: the file will be new
    mode_t existingMode{};  // a regular file's permission bits, kept by its replacement
    QString refusal;        // why the name must not be written over; empty when it may
};

// An export may take a name only when nothing is there or the user's own
// writable regular file is. A symbolic link (even to a regular file), a
// folder, a device, a FIFO or a socket is refused: replacing the name or
// writing through it would destroy what it stands for. folderFd is the
// folder, opened (O_PATH will do); name is the last component.
TargetLook lookAtTarget(int folderFd, const char* name);

}  // namespace lumivex::render
