#include "data/remembered_state.h"

#include <sys/stat.h>

#include <QFile>
#include <QStandardPaths>
#include <cerrno>

#include "data/console_text.h"
#include "data/small_file_replacement.h"
#include "data/text_file.h"

namespace lumivex::data {
namespace {

// The program writes a few hundred bytes; anything much larger was not
// written by it, and reading or rewriting it at every toggle would hold up
// the window.
constexpr std::size_t kMaxRememberedBytes = 64 * 1024;

}  // namespace

QString RememberedState::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/lumivex/window.ini");
}

RememberedState::RememberedState(const QString& path, std::ostream& console) : path_(path), console_(console)
{
    const std::string localPath = QFile::encodeName(path).toStdString();
    struct stat info {};
    if (::lstat(localPath.c_str(), &info) != 0 && errno == ENOENT)
        return;  // the first run
    // Never through a link nor from a pipe or device, which could block the
    // start; a damaged file is not read at all: every value falls back to
    // its default and the file is written afresh when something is remembered.
    const FileRead file = readRegularFile(localPath, kMaxRememberedBytes, OverLimit::Refuse, Links::Refuse);
    std::optional<PlainValues> values;
    if (file.bytes)
        values = parsePlainIni(*file.bytes);
    if (values) {
        values_ = std::move(*values);
        return;
    }
    const QString reason =
        file.bytes ? QStringLiteral("この形式のファイルではありません") : QString::fromStdString(file.error);
    damageNote_ = QStringLiteral("%1 を読めないため（%2）、表示の設定は既定値を使います")
                      .arg(consoleSafeText(path), reason);
}

bool RememberedState::flag(const QString& key, bool fallback) const
{
    const QString value = values_.value(key);
    if (value == QLatin1String("true"))
        return true;
    if (value == QLatin1String("false"))
        return false;
    return fallback;
}

void RememberedState::setFlag(const QString& key, bool on)
{
    set(key, on ? QStringLiteral("true") : QStringLiteral("false"));
}

int RememberedState::number(const QString& key, int fallback) const
{
    bool ok = false;
    const int value = values_.value(key).toInt(&ok);
    return ok ? value : fallback;
}

void RememberedState::setNumber(const QString& key, int value)
{
    set(key, QString::number(value));
}

void RememberedState::forgetGroup(const QString& group)
{
    const QString prefix = group + u'/';
    for (auto entry = values_.begin(); entry != values_.end();)
        entry = entry.key().startsWith(prefix) ? values_.erase(entry) : std::next(entry);
    save();
}

void RememberedState::set(const QString& key, const QString& value)
{
    values_.insert(key, value);
    save();
}

void RememberedState::save()
{
    const QString failure = replaceSmallFile(path_, plainIniText(values_));
    if (failure.isEmpty() || toldWriteFailure_)
        return;
    toldWriteFailure_ = true;
    console_ << consoleSafeText(QStringLiteral("%1 に表示の設定を保存できません（%2）").arg(path_, failure))
                    .toStdString()
             << std::endl;
}

}  // namespace lumivex::data
