/*
 * Joins the name, the keyword and fixed Japanese wording, with no trimming or checks.
 */
#include "info/description_prompt.h"

namespace lumivex::info {

QString descriptionPrompt(const QString& japaneseName, const QString& keyword)
{
    return japaneseName + QStringLiteral("座について") + keyword +
           QStringLiteral("を含め300文字くらいで教えて");
}

}  // namespace lumivex::info
