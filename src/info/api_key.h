#pragma once

#include <optional>

#include <QString>
#include <QStringView>

// The service key: checked before it goes into a request header, and kept
// out of every text the program shows or prints.
namespace lumivex::info {

// The key as used: white space around it removed.
QString trimmedApiKey(const QString& key);

// Why a (trimmed) key cannot be sent, in Japanese: white space or control
// characters inside would split or extend the header it is sent in. Nothing
// when it can be sent.
std::optional<QString> apiKeyProblem(QStringView trimmedKey);

// Runs of the key shorter than this are common text ("sk-proj-" itself is 8).
inline constexpr qsizetype kShortestMaskedRun = 8;

// `text` with the trimmed key and every run of at least kShortestMaskedRun
// characters of it replaced by "***": an echo that cut, padded or quoted the
// key is caught as well as an exact one. A key shorter than the run length
// is masked where it appears whole.
QString withoutKey(const QString& text, const QString& key);

}  // namespace lumivex::info
