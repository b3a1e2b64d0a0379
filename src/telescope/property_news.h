#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace lumivex::telescope {

// INDI's property states (IPS_IDLE .. IPS_ALERT), kept free of INDI's headers.
enum class PropertyState { Idle, Ok, Busy, Alert };
// The kinds of INDI property the viewer reads.
enum class PropertyKind { Number, Switch, Text };

// A copy of one property as the server last sent it: made on the INDI
// client's thread and handed to the GUI thread, which never touches
// INDI's own objects.
struct PropertyNews {
    QString device;
    QString name;
    PropertyState state = PropertyState::Idle;
    PropertyKind kind = PropertyKind::Number;
    QHash<QString, double> numbers;  // element name -> value
    QStringList switchesOn;          // names of the elements that are on
    QHash<QString, QString> texts;   // element name -> text
};

}  // namespace lumivex::telescope
