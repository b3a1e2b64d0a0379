#include "app/description_flow.h"

#include <ostream>

#include "info/description_client.h"
#include "info/description_prompt.h"
#include "info/description_report.h"
#include "info/object_panel_text.h"

namespace lumivex {

std::optional<QString> describeConstellation(DescriptionClient* client, const SettingsValues& settings,
                                             const ConstellationRow& constellation, std::ostream& console)
{
    DescriptionResult result =
        DescriptionResult::failed(QStringLiteral("no service client (the API key is not set)"));
    if (client)
        result = client->describe(
            settings.mymodel,
            descriptionPrompt(QString::fromUtf8(constellation.japaneseName), settings.mykeyword));
    if (result.cancelled)
        return std::nullopt;
    if (result.ok())
        return descriptionPanelText(QString::fromUtf8(constellation.latinName),
                                    QString::fromUtf8(constellation.japaneseName), *result.text);
    console << descriptionFailureConsoleText(result.failure).toStdString() << std::flush;
    return namesPanelText(constellation);
}

}  // namespace lumivex
