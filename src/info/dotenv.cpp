/*
 * Parses `.env` text into entries and layers them under an existing environment. loadDotenvFile
 * reads the file, parseDotenv turns it into entries in file order, and applyDotenv picks those
 * whose names the process does not know. The result is a lookup that asks the process first and
 * then a private table. The parser is a single forward pass in which the position and the line
 * number must move together, since the line numbers are reported to the user.
 */
#include "info/dotenv.h"

#include <memory>
#include <optional>
#include <ostream>

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringList>

#include "data/text_file.h"

namespace lumivex::info {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool isNameStart(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}

bool isNameChar(QChar c)
{
    return isNameStart(c) || (c >= u'0' && c <= u'9');
}

bool isKeyChar(QChar c)
{
    return isNameChar(c) || c == u'.' || c == u'-';
}

// CR LF is replaced before lone CR; the other way round, each CR LF would become two line ends and
// the reported line numbers would be too high.
QString normalised(QStringView text)
{
    QString out = text.toString();
    if (out.startsWith(QChar(0xFEFF)))
        out.remove(0, 1);
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(u'\r', u'\n');
    return out;
}

// Used for one run() only, which moves the result out. The lookup is held by reference, so it must
// outlive the parser.
class DotenvParser {
public:
    DotenvParser(QStringView text, const EnvironmentLookup& existing)
        : text_(normalised(text)), existing_(existing)
    {
    }

    DotenvParse run()
    {
        while (pos_ < text_.size()) {
            const qsizetype lineStart = pos_;
            const int lineNumber = line_;
            if (!parseLine()) {
                result_.ignoredLines.push_back(lineNumber);
                pos_ = lineStart;
                line_ = lineNumber;
                skipToNextLine();
            }
        }
        return std::move(result_);
    }

private:
    // Past the end this gives a null character, which matches none of the characters the parser
    // tests for, so callers can look ahead without a bounds check.
    QChar peek(qsizetype ahead = 0) const
    {
        const qsizetype at = pos_ + ahead;
        return at < text_.size() ? text_[at] : QChar();
    }
    bool atLineEnd() const { return pos_ >= text_.size() || text_[pos_] == u'\n'; }
    void skipBlanks()
    {
        while (pos_ < text_.size() && isBlank(text_[pos_]))
            ++pos_;
    }
    void skipToNextLine()
    {
        while (!atLineEnd())
            ++pos_;
        if (pos_ < text_.size()) {
            ++pos_;
            ++line_;
        }
    }
    // Quoted values may hold line ends, so these are counted here to keep line_ right for the
    // lines after them.
    void take(QChar c, QString& into)
    {
        into += c;
        if (c == u'\n')
            ++line_;
        ++pos_;
    }

    // False when the line is not an entry; the caller then skips it.
    bool parseLine()
    {
        skipBlanks();
        if (atLineEnd() || peek() == u'#') {
            skipToNextLine();
            return true;
        }
        // The blank after the six letters is required: `export A=1` sets A, while `exported=1` and
        // `export=1` are entries with those names.
        if (QStringView(text_).sliced(pos_).startsWith(u"export") && isBlank(peek(6))) {
            pos_ += 6;
            skipBlanks();
        }
        QString key;
        if (!isNameStart(peek()))
            return false;
        while (pos_ < text_.size() && isKeyChar(peek()))
            key += text_[pos_++];
        skipBlanks();
        if (peek() != u'=')
            return false;
        ++pos_;
        skipBlanks();

        std::optional<QString> value;
        if (peek() == u'\'')
            value = singleQuoted();
        else if (peek() == u'"')
            value = doubleQuoted();
        else
            value = unquoted();
        // Text after a closing quote, as in `A="x" y`, rejects the whole line, so nothing is
        // recorded until the line is known to be complete.
        if (!value || !finishLine())
            return false;
        // A repeated name overwrites its value here, so references further down see the latest
        // one, while the entry list keeps both.
        earlier_.insert(key, *value);
        result_.entries.push_back({key, *value});
        return true;
    }

    // After a quoted value: blanks, then a comment or the line end.
    bool finishLine()
    {
        skipBlanks();
        if (peek() == u'#') {
            skipToNextLine();
            return true;
        }
        if (!atLineEnd())
            return false;
        skipToNextLine();
        return true;
    }

    std::optional<QString> singleQuoted()
    {
        ++pos_;
        QString value;
        while (pos_ < text_.size() && peek() != u'\'')
            take(peek(), value);
        if (pos_ >= text_.size())
            return std::nullopt;
        ++pos_;
        return value;
    }

    std::optional<QString> doubleQuoted()
    {
        ++pos_;
        QString value;
        while (pos_ < text_.size() && peek() != u'"') {
            const QChar c = peek();
            if (c == u'\\' && pos_ + 1 < text_.size()) {
                const QChar escaped = peek(1);
                pos_ += 2;
                switch (escaped.unicode()) {
                case u'n': value += u'\n'; break;
                case u't': value += u'\t'; break;
                case u'r': value += u'\r'; break;
                case u'"': value += u'"'; break;
                case u'\\': value += u'\\'; break;
                case u'$': value += u'$'; break;
                // Stepping back one leaves the character after the backslash for the next round.
                // `\q` thus gives both characters, and a line end after a backslash still passes
                // through take() and is counted.
                default: value += u'\\'; --pos_;  // an unknown escape keeps its backslash
                }
            } else if (c == u'$') {
                // expansion() moves pos_ itself, past the whole reference.
                value += expansion(text_, pos_);
            } else {
                take(c, value);
            }
        }
        if (pos_ >= text_.size())
            return std::nullopt;
        ++pos_;
        return value;
    }

    // Up to the line end or a `#` after a blank; finishLine() takes the rest.
    std::optional<QString> unquoted()
    {
        const qsizetype start = pos_;
        // A `#` inside a word stays: `a#b` is kept whole, while `a #b` gives `a`.
        while (!atLineEnd() && !(peek() == u'#' && pos_ > start && isBlank(text_[pos_ - 1])))
            ++pos_;
        // Trimmed before expanding, so blanks that come from a variable's own value survive.
        const QString raw = text_.sliced(start, pos_ - start).trimmed();
        QString value;
        for (qsizetype i = 0; i < raw.size();) {
            // `\$` is the one escape known here; other backslashes are kept as they are.
            if (raw[i] == u'\\' && i + 1 < raw.size() && raw[i + 1] == u'$') {
                value += u'$';
                i += 2;
            } else if (raw[i] == u'$') {
                value += expansion(raw, i);
            } else {
                value += raw[i++];
            }
        }
        return value;
    }

    // Expands the reference that starts with the `$` at `at` and moves past it.
    QString expansion(const QString& in, qsizetype& at) const
    {
        const qsizetype dollar = at;
        if (dollar + 1 < in.size() && in[dollar + 1] == u'{') {
            const qsizetype close = in.indexOf(u'}', dollar + 2);
            const qsizetype lineEnd = in.indexOf(u'\n', dollar + 2);
            // A reference never spans lines, so expanding never skips a line end.
            if (close < 0 || (lineEnd >= 0 && lineEnd < close)) {
                // Only the `$` is consumed, and the brace and what follows are read as ordinary
                // text.
                at = dollar + 1;
                return QStringLiteral("$");
            }
            const QString inner = in.sliced(dollar + 2, close - dollar - 2);
            at = close + 1;
            const qsizetype split = inner.indexOf(QStringLiteral(":-"));
            if (split < 0)
                return lookup(inner).value_or(QString());
            const std::optional<QString> value = lookup(inner.left(split));
            // The default also replaces a value that is set but empty. For `${PORT:-80}` the inner
            // text is `PORT:-80`, split is 4, and the text from 6 on, `80`, is used as written,
            // without expansion.
            return value && !value->isEmpty() ? *value : inner.sliced(split + 2);
        }
        qsizetype end = dollar + 1;
        if (end < in.size() && isNameStart(in[end])) {
            // Dots and hyphens end the name here although keys may contain them: `$A.B` expands A
            // and keeps `.B`, whereas `${A.B}` looks up the full key.
            while (end < in.size() && isNameChar(in[end]))
                ++end;
            at = end;
            return lookup(in.sliced(dollar + 1, end - dollar - 1)).value_or(QString());
        }
        at = dollar + 1;
        return QStringLiteral("$");
    }

    std::optional<QString> lookup(const QString& name) const
    {
        // A variable that exists but is empty counts as found, so an entry of the file does not
        // replace it.
        if (std::optional<QString> value = existing_ ? existing_(name) : std::nullopt)
            return value;
        const auto it = earlier_.constFind(name);
        if (it != earlier_.constEnd())
            return *it;
        return std::nullopt;
    }

    const QString text_;
    const EnvironmentLookup& existing_;
    qsizetype pos_ = 0;
    int line_ = 1;
    QHash<QString, QString> earlier_;
    DotenvParse result_;
};

}  // namespace

DotenvParse parseDotenv(QStringView text, const EnvironmentLookup& existing)
{
    return DotenvParser(text, existing).run();
}

void applyDotenv(const std::vector<DotenvEntry>& entries, const EnvironmentLookup& current,
                 const EnvironmentSetter& set)
{
    // Known names are collected before anything is set. If `current` reflects what `set` does,
    // asking inside the second loop would make the first of two equal names block the last.
    QSet<QString> setBefore;
    for (const DotenvEntry& entry : entries) {
        if (current(entry.key))
            setBefore.insert(entry.key);
    }
    for (const DotenvEntry& entry : entries) {
        if (!setBefore.contains(entry.key))
            set(entry.key, entry.value);
    }
}

DotenvFileLoad loadDotenvFile(const QString& path, const EnvironmentLookup& process, std::ostream& console)
{
    DotenvFileLoad load;
    // Filled in first, so every early return still hands back a usable lookup.
    load.environment = process;
    const QFileInfo info(path);
    // exists() follows links and is false for one whose target is gone; such a link goes on to the
    // read instead of passing as a missing file.
    if (!info.exists() && !info.isSymLink())
        return load;
    const data::FileRead file = data::readRegularFile(QFile::encodeName(path).toStdString(), kMaxDotenvBytes);
    if (!file.bytes) {
        load.problem = QString::fromStdString(file.error);
        return load;
    }
    const QByteArray bytes = QByteArray::fromStdString(*file.bytes);
    const DotenvParse parsed = parseDotenv(QString::fromUtf8(bytes), process);
    if (!parsed.ignoredLines.empty()) {
        QStringList lines;
        for (int line : parsed.ignoredLines)
            lines << QString::number(line);
        console << path.toStdString()
                << ": KEY=VALUE の形でない行を無視しました: " << lines.join(u", ").toStdString() << " 行目\n";
    }
    // Shared ownership, because the returned lookup outlives this function and its copies use the
    // same table.
    auto fileValues = std::make_shared<QHash<QString, QString>>();
    applyDotenv(parsed.entries, process, [&fileValues](const QString& name, const QString& value) {
        fileValues->insert(name, value);
    });
    // The process is asked on each call, so a name it gains later hides the file's value from then
    // on.
    load.environment = [process, fileValues](const QString& name) -> std::optional<QString> {
        if (std::optional<QString> value = process(name))
            return value;
        const auto it = fileValues->constFind(name);
        if (it != fileValues->constEnd())
            return *it;
        return std::nullopt;
    };
    return load;
}

}  // namespace lumivex::info
