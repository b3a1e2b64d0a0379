#pragma once

#include <QString>
#include <iostream>

#include "data/plain_ini.h"

namespace lumivex::data {

// What the window remembers between runs (its size and place, the view
// toggles), kept as plain "key=value" lines in "[group]" sections in a small
// file in the user's config folder. conf.txt holds the user's own settings
// and is never written here.
class RememberedState {
public:
    // The file in the user's config folder.
    static QString defaultPath();

    // Reads the file at `path`; `console` hears, once, that it could not be written.
    explicit RememberedState(const QString& path, std::ostream& console = std::cout);

    bool flag(const QString& key, bool fallback = false) const;
    void setFlag(const QString& key, bool on);
    int number(const QString& key, int fallback) const;
    void setNumber(const QString& key, int value);
    // Forgets every key of `group` ("window" forgets "window/width" and the rest).
    void forgetGroup(const QString& group);

    // Empty when the file was read or is not there yet; otherwise one line
    // saying that it could not be read and the defaults are used.
    const QString& damageNote() const { return damageNote_; }

private:
    void set(const QString& key, const QString& value);
    void save();

    QString path_;
    std::ostream& console_;
    PlainValues values_;
    QString damageNote_;
    bool toldWriteFailure_ = false;
};

}  // namespace lumivex::data
