#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <optional>
#include <variant>

#include "telescope/property_news.h"

// The lines the viewer and its INDI client process (lumivex-indi-client)
// exchange over the child's stdin and stdout. INDI's own library runs only
// in the child, so that a hostile server can crash or exhaust nothing but
// that process; the viewer trusts none of what comes back.
//
// One record a line, fields separated by tabs; in each field the bytes
// below 0x20, DEL and '%' are written as %XX. Child to viewer:
//   hello  <version>                    first line
//   connected | refused | lost | alive  the server answered, refused, went; still here
//   fault  memory                       the child ran out of its memory
//   number <device> <property> <state> (<element> <value>)*
//   switch <device> <property> <state> <element that is on>*
//   text   <device> <property> <state> (<element> <text>)*
// Viewer to child:
//   switch <device> <property> <element>        turn one element on
//   coords <device> <property> <ra h> <dec deg> send a position
// <state> is Idle, Ok, Busy or Alert; numbers are C-locale doubles, or nan,
// inf, -inf.
namespace lumivex::telescope::wire {

inline constexpr int kVersion = 1;
// The longest line either side writes or accepts, newline included.
inline constexpr qsizetype kMaxLineBytes = 16 * 1024;
// The most bytes of one name (device, property, element) or one text.
inline constexpr qsizetype kMaxNameBytes = 256;
inline constexpr qsizetype kMaxTextBytes = 1024;
// The most elements one property record carries.
inline constexpr qsizetype kMaxElements = 64;

QByteArray escaped(const QByteArray& field);
std::optional<QByteArray> unescaped(const QByteArray& field);

// A record's fields, escaped and joined, with its newline.
QByteArray lineOf(const QByteArrayList& fields);
// The fields of one line (without its newline); none when it is malformed.
std::optional<QByteArrayList> fieldsOf(const QByteArray& line);

QByteArray stateName(PropertyState state);
QByteArray numberText(double value);
std::optional<double> numberOf(const QByteArray& text);

// A property as the child writes it; empty when it breaks a limit above.
QByteArray propertyLine(const PropertyNews& news);

// What one line from the child says.
enum class Signal { Hello, Connected, Refused, Lost, Alive, OutOfMemory };
using ChildRecord = std::variant<Signal, PropertyNews>;
// None when the line breaks the format or a limit.
std::optional<ChildRecord> childRecordOf(const QByteArray& line);

}  // namespace lumivex::telescope::wire
