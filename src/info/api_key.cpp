#include "info/api_key.h"

#include <algorithm>
#include <vector>

#include <QChar>
#include <QSet>

namespace lumivex::info {
namespace {

const QString kMask = QStringLiteral("***");

bool isBreakingCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return c.isSpace() || u < 0x20 || (u >= 0x7F && u <= 0x9F) || c.category() == QChar::Other_Format;
}

}  // namespace

QString trimmedApiKey(const QString& key)
{
    return key.trimmed();
}

std::optional<QString> apiKeyProblem(QStringView trimmedKey)
{
    for (QChar c : trimmedKey) {
        if (isBreakingCharacter(c))
            return QStringLiteral("APIキーに空白または制御文字が含まれているため、送信しません");
    }
    return std::nullopt;
}

QString withoutKey(const QString& text, const QString& key)
{
    const QString secret = trimmedApiKey(key);
    if (secret.isEmpty() || text.isEmpty())
        return text;
    if (secret.size() < kShortestMaskedRun) {
        QString masked = text;
        return masked.replace(secret, kMask);
    }
    // Every window of kShortestMaskedRun characters of the key; a text
    // character is masked when a window of the text that holds it is one of
    // them. The union of such windows is exactly the runs of the key that are
    // at least that long.
    QSet<QStringView> windows;
    for (qsizetype i = 0; i + kShortestMaskedRun <= secret.size(); ++i)
        windows.insert(QStringView(secret).sliced(i, kShortestMaskedRun));
    std::vector<bool> masked(static_cast<std::size_t>(text.size()), false);
    bool any = false;
    for (qsizetype i = 0; i + kShortestMaskedRun <= text.size(); ++i) {
        if (windows.contains(QStringView(text).sliced(i, kShortestMaskedRun))) {
            std::fill_n(masked.begin() + i, kShortestMaskedRun, true);
            any = true;
        }
    }
    if (!any)
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!masked[static_cast<std::size_t>(i)]) {
            out += text[i];
        } else if (i == 0 || !masked[static_cast<std::size_t>(i - 1)]) {
            out += kMask;
        }
    }
    return out;
}

}  // namespace lumivex::info
