/*
 * Builds the panel's head and the console and panel wordings of a failure, whose description
 * passes through consoleSafeText.
 */
#include "info/description_report.h"

#include "info/safe_text.h"

namespace lumivex::info {

QString descriptionPanelHead(const QString& latinName, const QString& japaneseName)
{
    return latinName + u',' + japaneseName + QStringLiteral("\n\n");
}

QString descriptionFailureConsoleText(const QString& failureDescription)
{
    return QStringLiteral(
               "エラーが発生しました。\nインターネット接続、APIキー、モデル等を確認してください。\n ") +
           consoleSafeText(failureDescription) + u'\n';
}

QString descriptionFailurePanelNote(const QString& failureDescription)
{
    // The prefix goes in with the description, so both share the limit of kPanelFailureChars.
    return consoleSafeText(QStringLiteral("説明を取得できませんでした: ") + failureDescription,
                           kPanelFailureChars);
}

}  // namespace lumivex::info
