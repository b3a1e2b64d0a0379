#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <optional>
#include <string_view>

namespace lumivex::data {

// Values by "group/key" (a key outside any group has no "/"). Only plain
// values are kept: true, false, or a whole number that fits an int.
using PlainValues = QMap<QString, QString>;

// Whether `value` is plain: what the program stores and reads back.
bool isPlainValue(QStringView value);

// "[group]" lines and "key=value" lines below them, each line read on its
// own (nothing nests, so no input runs deep), blank lines and lines
// starting with ";" or "#" skipped; group and key names are ASCII letters,
// digits, "_", "-" and ".". A value that is not plain is left out. Nothing
// when the text is not valid UTF-8 or a line is none of these: the file is
// then not the program's and none of it is trusted.
std::optional<PlainValues> parsePlainIni(std::string_view utf8Text);

// The text parsePlainIni reads back as `values`; entries that it would not
// read (an odd name, a value that is not plain) are left out.
QByteArray plainIniText(const PlainValues& values);

}  // namespace lumivex::data
