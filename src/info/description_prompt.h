#pragma once

#include <QString>

namespace lumivex::info {

// The request for a constellation's description: its Japanese name, "座について",
// the keyword and "を含め300文字くらいで教えて", joined with nothing between.
QString descriptionPrompt(const QString& japaneseName, const QString& keyword);

}  // namespace lumivex::info
