/*
 * Joins a file name and a reason into the same Japanese sentence for std::string and QString
 * callers.
 */
#include "data/unreadable_file.h"

namespace lumivex::data {

std::string cannotReadText(std::string_view file, std::string_view reason)
{
    return std::string(file) + " を読めません: " + std::string(reason);
}

QString cannotReadText(const QString& file, const QString& reason)
{
    return file + QStringLiteral(" を読めません: ") + reason;
}

}  // namespace lumivex::data
