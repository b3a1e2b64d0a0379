#pragma once

#include <QString>
#include <optional>
#include <string_view>

namespace lumivex::data {

// The values the settings file can set; each empty until set.
struct SettingsValues {
    QString mytarget;   // key "tool": "google", "openai", anything else means no service
    QString mymodel;    // key "model"
    QString mykeyword;  // key "chatkeyword"
    // Tonight's sky, as written; absent when the file lacks the key.
    std::optional<QString> place = std::nullopt;      // a prefectural capital's Japanese name
    std::optional<QString> latitude = std::nullopt;   // decimal degrees, north positive
    std::optional<QString> longitude = std::nullopt;  // decimal degrees, east positive
    std::optional<QString> timezone = std::nullopt;   // IANA name
    std::optional<QString> sky = std::nullopt;        // "now": start with tonight's sky on
    // The telescope: an INDI server's "host:port" and the device to drive.
    std::optional<QString> indi = std::nullopt;
    std::optional<QString> indiDevice = std::nullopt;
};

struct SettingsParse {
    std::optional<SettingsValues> values;  // empty when the text is not valid UTF-8
    std::string error;
};

// key=value lines: the key is the exact text before the first "=", the value
// the text up to the next "=" with white space trimmed. The last occurrence
// of a key wins; unknown keys and lines without "=" are ignored.
SettingsParse parseSettings(std::string_view utf8Text);

}  // namespace lumivex::data
