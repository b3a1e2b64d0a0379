#include "data/remembered_state.h"

#include <QStandardPaths>

namespace lumivex::data {

QString RememberedState::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/lumivex/window.ini");
}

RememberedState::RememberedState(const QString& path)
    : settings_(std::make_unique<QSettings>(path, QSettings::IniFormat))
{
    if (settings_->status() == QSettings::NoError)
        return;
    // A damaged file is not read at all: every value falls back to its default
    // and the file is written afresh when something is remembered.
    damageNote_ = QStringLiteral("%1 を読めないため、表示の設定は既定値を使います").arg(path);
    settings_->clear();
}

bool RememberedState::flag(const QString& key, bool fallback) const
{
    const QVariant value = settings_->value(key);
    if (!value.isValid())
        return fallback;
    const QString text = value.toString();
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    return fallback;
}

void RememberedState::setFlag(const QString& key, bool on)
{
    settings_->setValue(key, on);
    settings_->sync();
}

int RememberedState::number(const QString& key, int fallback) const
{
    bool ok = false;
    const int value = settings_->value(key).toString().toInt(&ok);
    return ok ? value : fallback;
}

void RememberedState::setNumber(const QString& key, int value)
{
    settings_->setValue(key, value);
    settings_->sync();
}

QByteArray RememberedState::bytes(const QString& key) const
{
    return settings_->value(key).toByteArray();
}

void RememberedState::setBytes(const QString& key, const QByteArray& value)
{
    settings_->setValue(key, value);
    settings_->sync();
}

}  // namespace lumivex::data
