#pragma once

#include <QString>

namespace lumivex::render {

// Why writing or replacing a file failed, in Japanese, from the error number
// the system gave (errno). Says what is wrong, not what to try: a full disk,
// a read-only file system, a name too long, missing permission.
QString writeErrorReason(int errorNumber);

}  // namespace lumivex::render
