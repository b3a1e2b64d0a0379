/*
 * Parses arbitrary bytes as a settings file and aborts unless values, when given, are trimmed
 * single lines without an equals sign.
 */
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "data/settings_file.h"

namespace {

bool holdsLineEnd(const QString& value)
{
    return value.contains(u'\n') || value.contains(u'\r');
}

// A value is cut at the line end and trimmed: neither may survive in it.
bool isTrimmedLine(const QString& value)
{
    if (holdsLineEnd(value))
        return false;
    // front() and back() need a character, so the empty value is accepted first.
    return value.isEmpty() || (!value.front().isSpace() && !value.back().isSpace());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const lumivex::data::SettingsParse parsed = lumivex::data::parseSettings(text);
    // The sides are equal when values and an error come together or both are missing.
    if (parsed.values.has_value() == !parsed.error.empty())
        std::abort();
    if (parsed.values) {
        for (const QString* value :
             {&parsed.values->mytarget, &parsed.values->mymodel, &parsed.values->mykeyword}) {
            if (!isTrimmedLine(*value) || value->contains(u'='))
                std::abort();
        }
    }
    return 0;
}
