#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "session/tonight_list.h"

namespace lumivex::session {

// The night's facts as the list, the command line and the sheet show them:
// 「日の入り」「16:29」, …, 「月齢」「6.3」; a night without astronomical
// darkness says so in its own line.
std::vector<std::pair<QString, QString>> nightFactLines(const TonightList& list);

// 「2026-12-16 の夜 東京（35.68, 139.77）Asia/Tokyo」
QString nightTitle(const TonightList& list);

// The columns of a row: 名前, 種類, 等級, 見ごろ, 高度, 方位, 出, 入.
QStringList tonightColumnTitles();
QStringList tonightRowCells(const TonightList& list, const TonightRow& row, const TonightFilter& filter);

// The whole night as tab-separated text: the facts (項目, 値), an empty
// line, then the filtered rows under their column titles.
QString tonightTable(const TonightList& list, const TonightFilter& filter);

}  // namespace lumivex::session
