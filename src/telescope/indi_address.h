#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

namespace lumivex::telescope {

// Where the INDI server listens and which of its devices to drive.
struct IndiAddress {
    QString host;
    quint16 port = 7624;
    QString device;  // empty: the first device that is a telescope
};

// "host:port" (an IPv6 host in brackets), or in Japanese why it is not one.
std::variant<IndiAddress, QString> indiAddressFromText(const QString& text);

// conf.txt's indi and indi_device as the window uses them.
struct IndiSettings {
    std::optional<IndiAddress> address;  // absent: no telescope features at all
    QStringList warnings;                // one Japanese console line per bad value, naming the key
};

IndiSettings indiSettingsFrom(const std::optional<QString>& indi, const std::optional<QString>& indiDevice);

}  // namespace lumivex::telescope
