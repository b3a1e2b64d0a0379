#pragma once

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <memory>

namespace lumivex::data {

// What the window remembers between runs (its size and place, the view
// toggles), kept by QSettings in an INI file in the user's config folder.
// conf.txt holds the user's own settings and is never written here.
class RememberedState {
public:
    // The file in the user's config folder.
    static QString defaultPath();

    explicit RememberedState(const QString& path);

    bool flag(const QString& key, bool fallback = false) const;
    void setFlag(const QString& key, bool on);
    int number(const QString& key, int fallback) const;
    void setNumber(const QString& key, int value);
    QByteArray bytes(const QString& key) const;
    void setBytes(const QString& key, const QByteArray& value);

    // Empty when the file was read or is not there yet; otherwise one line
    // saying that it could not be read and the defaults are used.
    const QString& damageNote() const { return damageNote_; }

private:
    std::unique_ptr<QSettings> settings_;
    QString damageNote_;
};

}  // namespace lumivex::data
