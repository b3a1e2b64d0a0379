/*
 * Turns one request to the description service into panel text, falling back to the
 * constellation's names so that a failure still leaves something to show.
 */
#include "app/description_flow.h"

#include <ostream>

#include "info/description_client.h"
#include "info/description_prompt.h"
#include "info/description_report.h"
#include "info/object_panel_text.h"

namespace lumivex::app {

std::optional<PanelText> describeConstellation(info::DescriptionClient* client,
                                               const data::SettingsValues& settings,
                                               const data::ConstellationRow& constellation,
                                               std::ostream& console)
{
    // Starts out as a failure, so a null client takes the same path as a failed request.
    info::DescriptionResult result =
        info::DescriptionResult::failed(QStringLiteral("説明サービスを使えません (APIキーが設定されていません)"));
    if (client)
        result = client->describe(
            settings.mymodel,
            info::descriptionPrompt(QString::fromUtf8(constellation.japaneseName), settings.mykeyword));
    // Tested before success or failure, so that a cancelled request writes nothing to the console.
    if (result.cancelled)
        return std::nullopt;
    if (result.ok())
        return PanelText{info::descriptionPanelHead(QString::fromUtf8(constellation.latinName),
                                                    QString::fromUtf8(constellation.japaneseName)),
                         *result.text};
    // The flush brings the message out at once; the empty second part means there is no Markdown
    // answer.
    console << info::descriptionFailureConsoleText(result.failure).toStdString() << std::flush;
    return PanelText{info::namesPanelText(constellation), {}};
}

}  // namespace lumivex::app
