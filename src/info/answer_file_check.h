#pragma once

#include <optional>

#include <QString>

// Whether the answers file may be opened, looked at without opening it: a
// link or a device there would make SQLite write beside or into something
// that is not ours.
namespace lumivex::info {

struct AnswerFileCheck {
    enum class Use {
        CreateNew,  // nothing there yet
        ReadWrite,
        ReadOnly,  // the user took away their own write permission: read, never write
        Refuse,
    };
    Use use = Use::Refuse;
    QString problem;  // why it is refused, in Japanese
};

// The file and the journal files SQLite keeps beside it (-wal, -shm,
// -journal) must each be absent or a regular file of the user running the
// program; the mode bits of the file itself say whether it is written.
AnswerFileCheck checkAnswersFile(const QString& path);

// Creates the file empty, for the user only, without following a link that
// appeared since the check; a file that another viewer made at the same
// moment is left as it is (check again after). Why it cannot be made, or
// nothing.
std::optional<QString> createAnswersFile(const QString& path);

}  // namespace lumivex::info
