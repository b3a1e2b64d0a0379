#include <gtest/gtest.h>

#include "info/description_prompt.h"
#include "info/description_report.h"
#include "support/qt_printers.h"

namespace lumivex::info {
namespace {

TEST(DescriptionPromptTest, JoinsNameAndKeywordWithNothingBetween)
{
    EXPECT_EQ(descriptionPrompt("オリオン", "神話"), "オリオン座について神話を含め300文字くらいで教えて");
}

TEST(DescriptionPromptTest, EmptyKeywordLeavesTheFixedPartsJoined)
{
    EXPECT_EQ(descriptionPrompt("オリオン", ""), "オリオン座についてを含め300文字くらいで教えて");
}

TEST(DescriptionReportTest, PanelHeadIsTheNamesAndAnEmptyLine)
{
    EXPECT_EQ(descriptionPanelHead("Orion", "オリオン"), "Orion,オリオン\n\n");
}

TEST(DescriptionReportTest, FailureConsoleTextIndentsTheDescription)
{
    EXPECT_EQ(descriptionFailureConsoleText("Gemini: HTTP 404 NOT_FOUND: no such model"),
              "エラーが発生しました。\nインターネット接続、APIキー、モデル等を確認してください。\n"
              " Gemini: HTTP 404 NOT_FOUND: no such model\n");
}

}  // namespace
}  // namespace lumivex::info
