#pragma once

#include <gtest/gtest.h>

#include <QString>

namespace lumivex::testing {

// Whether a line may go to a terminal as it is: no C0 control (not even a
// tab or line break), no DEL or C1 control, no bidi embedding, override or
// isolate. Header only, so every test program can use it.
inline ::testing::AssertionResult isConsoleSafe(const QString& line)
{
    for (const QChar c : line) {
        const char16_t u = c.unicode();
        const bool control = u < 0x20 || (u >= 0x7F && u <= 0x9F);
        const bool bidi = (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
        if (control || bidi)
            return ::testing::AssertionFailure()
                   << "U+" << QString::number(u, 16).toStdString() << " in " << line.toStdString();
    }
    return ::testing::AssertionSuccess();
}

}  // namespace lumivex::testing
