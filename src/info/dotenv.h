#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <optional>
#include <vector>

#include <QString>
#include <QStringView>

#include "info/environment_lookup.h"

// The `.env` file: KEY=VALUE lines that supply environment variables, in the
// syntax that the common dotenv tools accept.
namespace lumivex::info {

struct DotenvEntry {
    QString key;
    QString value;

    friend bool operator==(const DotenvEntry&, const DotenvEntry&) = default;
};

struct DotenvParse {
    std::vector<DotenvEntry> entries;  // in file order; a key may repeat
    std::vector<int> ignoredLines;     // 1-based lines that are not KEY=VALUE
};

// Accepts: blank lines; `#` comment lines; an optional `export ` prefix;
// blanks around `=`; unquoted values, cut at a `#` that follows a blank and
// trimmed; single-quoted values, literal; double-quoted values with the
// escapes \n \t \r \" \\ \$. Quoted values may span lines. `${NAME}`,
// `${NAME:-default}` and `$NAME` expand in unquoted and double-quoted values,
// from `existing` first (the file never overrides it), then from the entries
// above, else to the empty text. LF, CR LF and CR end lines; a leading
// byte-order mark is skipped.
DotenvParse parseDotenv(QStringView text, const EnvironmentLookup& existing);

using EnvironmentSetter = std::function<void(const QString& name, const QString& value)>;

// Sets every entry whose name `current` does not know; of repeated names the
// last entry wins.
void applyDotenv(const std::vector<DotenvEntry>& entries, const EnvironmentLookup& current,
                 const EnvironmentSetter& set);

// Far more than a few keys need; a larger file is refused unread.
inline constexpr std::size_t kMaxDotenvBytes = 1024 * 1024;

struct DotenvFileLoad {
    // The file exists but cannot be used (not a regular file, too large,
    // unreadable): why, in Japanese.
    std::optional<QString> problem;
    // `process` first, then the file's values, as applyDotenv would set them.
    EnvironmentLookup environment;
};

// Reads the file into a lookup of the program's own; the process environment
// is left alone, so nothing the program starts inherits the file's keys. A
// missing file is fine; ignored lines give one line on `console`.
DotenvFileLoad loadDotenvFile(const QString& path, const EnvironmentLookup& process, std::ostream& console);

}  // namespace lumivex::info
