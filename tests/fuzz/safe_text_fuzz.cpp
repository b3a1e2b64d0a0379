#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QString>

#include "info/api_key.h"
#include "info/safe_text.h"

namespace {

// C0 and C1 controls (tab kept, LF as asked), DEL, bidi embeddings,
// overrides and isolates: what must never come out.
bool isForbidden(QChar c, bool lineBreaksAllowed)
{
    const char16_t u = c.unicode();
    if (u == u'\t' || (lineBreaksAllowed && u == u'\n'))
        return false;
    return u < 0x20 || (u >= 0x7F && u <= 0x9F) || (u >= 0x202A && u <= 0x202E) ||
           (u >= 0x2066 && u <= 0x2069);
}

void check(const QString& text, bool lineBreaksAllowed, qsizetype maxChars)
{
    if (text.size() > maxChars)
        std::abort();
    for (QChar c : text) {
        if (isForbidden(c, lineBreaksAllowed))
            std::abort();
    }
}

}  // namespace

// The first byte picks the console limit; the rest is the text as UTF-8.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const qsizetype consoleChars = 8 + data[0];
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));

    const QString line = lumivex::info::consoleSafeText(text, consoleChars);
    check(line, false, consoleChars);
    if (lumivex::info::consoleSafeText(line, consoleChars) != line)
        std::abort();

    const QString panel = lumivex::info::panelSafeAnswer(text);
    check(panel, true, lumivex::info::kPanelAnswerChars);

    // A key taken from the text itself must be gone from the masked text
    // (keys are trimmed and checked before they are used).
    const QString key = lumivex::info::trimmedApiKey(text.left(12));
    if (key.size() >= 8 && !lumivex::info::apiKeyProblem(key) &&
        lumivex::info::withoutKey(text, key).contains(key))
        std::abort();
    return 0;
}
