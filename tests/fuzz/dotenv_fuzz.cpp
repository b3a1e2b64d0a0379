/*
 * Decodes arbitrary bytes as UTF-8, parses them as .env text and aborts when a key is not a plain
 * ASCII name, when ignored line numbers do not rise strictly, or when applying the entries would
 * set HOME, which the lookup reports as already set.
 */
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QString>

#include "info/dotenv.h"

namespace {

// One variable already set, so expansions and "never override" both run.
std::optional<QString> existingVariable(const QString& name)
{
    if (name == u"HOME")
        return QStringLiteral("/home/user");
    return std::nullopt;
}

bool isVariableName(const QString& key)
{
    if (key.isEmpty())
        return false;
    for (QChar c : key) {
        // isLetterOrNumber accepts letters of any script, so the 0x7F bound is what rejects é or
        // 星.
        if (!(c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'-') || c.unicode() > 0x7F)
            return false;
    }
    return !key.front().isDigit();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const lumivex::info::EnvironmentLookup lookup = existingVariable;
    const lumivex::info::DotenvParse parsed = lumivex::info::parseDotenv(text, lookup);

    for (const lumivex::info::DotenvEntry& entry : parsed.entries) {
        if (!isVariableName(entry.key))
            std::abort();
    }
    int previous = 0;
    for (int line : parsed.ignoredLines) {
        if (line <= previous)
            std::abort();
        previous = line;
    }
    lumivex::info::applyDotenv(parsed.entries, lookup, [](const QString& name, const QString&) {
        if (name == u"HOME")
            std::abort();
    });
    return 0;
}
