#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>

#include "render/atlas.h"
#include "render/atlas_index.h"
#include "render/render_fixtures.h"

namespace lumivex::render {
namespace {

using testing::bundledChartInputs;

int rowOf(std::string_view abbreviation)
{
    const auto table = data::constellationNameTable();
    return static_cast<int>(
        std::find_if(table.begin(), table.end(),
                     [&](const data::ConstellationRow& r) { return r.abbreviation == abbreviation; }) -
        table.begin());
}

// The atlas is written once and read by every test below.
class WrittenAtlas : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder = new QTemporaryDir;
        path = folder->filePath(QStringLiteral("atlas.pdf"));
        outcome = writeAtlas(path, bundledChartInputs());
    }
    static void TearDownTestSuite() { delete folder; }

    static inline QTemporaryDir* folder = nullptr;
    static inline QString path;
    static inline ExportOutcome outcome;
};

TEST_F(WrittenAtlas, HasTheCoverEveryConstellationAndTheIndex)
{
    ASSERT_TRUE(outcome.written) << outcome.error.toStdString();
    // 88 IAU constellations, Serpens in two halves: 89 rows, plus cover and index.
    EXPECT_EQ(testing::pdfPageCount(path), 91);
}

TEST_F(WrittenAtlas, PagesCarryTheirTitlesAndNumbers)
{
    ASSERT_TRUE(outcome.written);
    const QString cover = testing::pdfText(path, 1, 1);
    EXPECT_TRUE(cover.contains(QStringLiteral("北天")));
    EXPECT_TRUE(cover.contains(QStringLiteral("1 / 91")));
    // Table order is by abbreviation: And first.
    const QString second = testing::pdfText(path, 2, 2);
    EXPECT_TRUE(second.contains(QStringLiteral("アンドロメダ座 Andromeda")));
    EXPECT_TRUE(second.contains(QStringLiteral("2 / 91")));
    // The atlas is drawn in true shape unless asked otherwise, and says so.
    EXPECT_TRUE(second.contains(QStringLiteral("正しい形（平射図法）")));
    EXPECT_FALSE(cover.contains(QStringLiteral("正しい形")));
    // Southern constellations are included: the Southern Cross.
    const int cruxPage = atlasPageOfRow(rowOf("Cru"));
    EXPECT_TRUE(testing::pdfText(path, cruxPage, cruxPage).contains(QStringLiteral("みなみじゅうじ座 Crux")));
    const QString index = testing::pdfText(path, 91, 91);
    EXPECT_TRUE(index.contains(QStringLiteral("索引")));
    EXPECT_TRUE(index.contains(QStringLiteral("オリオン座")));
    EXPECT_TRUE(index.contains(QStringLiteral("91 / 91")));
}

// Orion's page reads back every kind of label as a word of its own, as
// written: digits after letters too, which shaping once left without a character.
TEST_F(WrittenAtlas, OrionsLabelsReadBackAsWritten)
{
    ASSERT_TRUE(outcome.written);
    const int orionPage = atlasPageOfRow(rowOf("Ori"));
    const QStringList words = testing::pdfText(path, orionPage, orionPage).split(u' ');
    struct Label {
        const char* name;
        const char* text;
    };
    for (const Label& label :
         {Label{"Messier", "M42"}, Label{"Ngc", "NGC2024"}, Label{"RightAscensionGrid", "5h30m"},
          Label{"DeclinationGrid", "-10゜"}, Label{"StarName", "ベテルギウス"},
          Label{"Constellation", "オリオン座(Ori)"}}) {
        SCOPED_TRACE(label.name);
        EXPECT_TRUE(words.contains(QString::fromUtf8(label.text))) << words.join(u' ').toStdString();
    }
}

TEST(AtlasIndex, ListsEveryRowOnceInKanaOrder)
{
    const auto table = data::constellationNameTable();
    const std::vector<AtlasIndexEntry> index = atlasIndex(table);
    ASSERT_EQ(index.size(), table.size() - 1);
    std::vector<int> rows;
    for (const AtlasIndexEntry& entry : index) {
        rows.push_back(entry.constellationRow);
        EXPECT_EQ(entry.page, entry.constellationRow + 1);
    }
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(std::adjacent_find(rows.begin(), rows.end()), rows.end());

    auto position = [&](std::string_view title) {
        return std::find_if(index.begin(), index.end(),
                            [&](const AtlasIndexEntry& e) { return e.japaneseTitle == title; }) -
               index.begin();
    };
    // Gojūon order: あ い う え お か き く け こ … わ, hiragana and katakana alike.
    EXPECT_EQ(index.front().japaneseTitle, "アンドロメダ座");
    EXPECT_EQ(index.back().japaneseTitle, "わし座");
    EXPECT_LT(position("カシオペヤ座"), position("きりん座"));
    EXPECT_LT(position("ケンタウルス座"), position("こいぬ座"));
    EXPECT_LT(position("うしかい座"), position("エリダヌス座"));
    EXPECT_LT(position("みずがめ座"), position("みなみじゅうじ座"));
}

TEST(AtlasPages, CountAndPlaceFollowTheTable)
{
    const auto table = data::constellationNameTable();
    EXPECT_EQ(atlasPageCount(table), 91);
    EXPECT_EQ(atlasPageOfRow(1), 2);
    EXPECT_EQ(atlasPageOfRow(static_cast<int>(table.size()) - 1), 90);
}

}  // namespace
}  // namespace lumivex::render
