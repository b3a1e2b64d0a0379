#include "data/name_folding.h"

#include <QChar>
#include <QRegularExpression>

namespace lumivex::data {
namespace {

// Hiragana U+3041..U+3096 and the iteration marks U+309D..U+309E sit 0x60
// below their katakana (Unicode charts, Hiragana and Katakana blocks).
constexpr char16_t kHiraganaFirst = 0x3041;
constexpr char16_t kHiraganaLast = 0x3096;
constexpr char16_t kIterationMarkFirst = 0x309D;
constexpr char16_t kIterationMarkLast = 0x309E;
constexpr char16_t kHiraganaToKatakana = 0x60;

// Combining marks used on Latin letters (Boötes); the kana voicing marks
// U+3099/U+309A lie outside this block and are kept.
constexpr char16_t kLatinCombiningFirst = 0x0300;
constexpr char16_t kLatinCombiningLast = 0x036F;

constexpr char16_t kConstellationSuffix = u'座';

QString withoutLatinAccents(const QString& text)
{
    // Compatibility decomposition also turns full-width Latin into ASCII and
    // half-width katakana into full-width; the recomposition afterwards joins
    // a kana with its separate voicing mark (ｶﾞ -> ガ).
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString kept;
    kept.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.unicode() >= kLatinCombiningFirst && c.unicode() <= kLatinCombiningLast)
            continue;
        kept.append(c);
    }
    return kept.normalized(QString::NormalizationForm_KC);
}

QChar toKatakana(QChar c)
{
    const char16_t code = c.unicode();
    const bool hiragana = (code >= kHiraganaFirst && code <= kHiraganaLast) ||
                          (code >= kIterationMarkFirst && code <= kIterationMarkLast);
    return hiragana ? QChar(static_cast<char16_t>(code + kHiraganaToKatakana)) : c;
}

// Characters with no glyph of their own: zero-width spaces and joiners,
// the byte-order mark, bidi marks and embeddings (format, Cf), and control
// characters such as a pasted line break (Cc). The field shows nothing for
// them, so a name must match as if they were not there.
bool invisible(QChar c)
{
    const QChar::Category category = c.category();
    return category == QChar::Other_Format || category == QChar::Other_Control;
}

}  // namespace

QString foldName(QStringView name)
{
    const QString composed = withoutLatinAccents(name.toString());
    QString folded;
    folded.reserve(composed.size());
    for (const QChar c : composed) {
        if (c.isSpace() || invisible(c))
            continue;
        folded.append(toKatakana(c));
    }
    folded = folded.toCaseFolded();
    if (folded.size() > 1 && folded.back() == QChar(kConstellationSuffix))
        folded.chop(1);
    return folded;
}

std::optional<QString> normaliseDesignation(QStringView typed)
{
    // Folding already removed spaces, widths and case.
    static const QRegularExpression pattern(QStringLiteral("^(messier|m|ngc|ic)0*([0-9]+)$"));
    const QRegularExpressionMatch match = pattern.match(foldName(typed));
    if (!match.hasMatch())
        return std::nullopt;
    QString prefix = match.captured(1).toUpper();
    if (prefix == QStringLiteral("MESSIER"))
        prefix = QStringLiteral("M");
    return prefix + match.captured(2);
}

}  // namespace lumivex::data
