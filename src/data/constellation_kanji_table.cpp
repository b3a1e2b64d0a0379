// The kanji writings of the constellations' kana names. Row 0 is empty.
//
// The constellation table gives the names as they are written today, in kana
// (the spelling Japanese astronomy has used since the early 1950s). Many
// people still write them with the kanji the kana stand for, as older books
// and star guides do: 大熊座 for おおぐま座, 白鳥座 for はくちょう座. These are
// those customary kanji, one row per spelling; no single published list is
// copied here. A constellation named after a person or a foreign word
// (アンドロメダ, オリオン, ポンプ, ...) is written in katakana only and has no row.
#include "data/sky_tables.h"

namespace lumivex::data {
namespace {

constexpr std::array<ConstellationKanjiRow, 83> kConstellationKanji{{
    ConstellationKanjiRow{},
    {"ふうちょう", "風鳥座"},
    {"わし", "鷲座"},
    {"みずがめ", "水瓶座"},
    {"さいだん", "祭壇座"},
    {"おひつじ", "牡羊座"},
    {"ぎょしゃ", "馭者座"},
    {"ぎょしゃ", "御者座"},
    {"うしかい", "牛飼座"},
    {"ちょうこくぐ", "彫刻具座"},
    {"きりん", "麒麟座"},
    {"やぎ", "山羊座"},
    {"りゅうこつ", "竜骨座"},
    {"くじら", "鯨座"},
    {"おおいぬ", "大犬座"},
    {"こいぬ", "小犬座"},
    {"かに", "蟹座"},
    {"はと", "鳩座"},
    {"かみのけ", "髪座"},
    {"かみのけ", "髪の毛座"},
    {"みなみのかんむり", "南冠座"},
    {"みなみのかんむり", "南の冠座"},
    {"かんむり", "冠座"},
    {"かんむり", "北冠座"},
    {"みなみじゅうじ", "南十字座"},
    {"からす", "烏座"},
    {"りょうけん", "猟犬座"},
    {"はくちょう", "白鳥座"},
    {"いるか", "海豚座"},
    {"かじき", "旗魚座"},
    {"りゅう", "竜座"},
    {"りゅう", "龍座"},
    {"こうま", "小馬座"},
    {"こうま", "子馬座"},
    {"ろ", "炉座"},
    {"ふたご", "双子座"},
    {"つる", "鶴座"},
    {"とけい", "時計座"},
    {"うみへび", "海蛇座"},
    {"みずへび", "水蛇座"},
    {"とかげ", "蜥蜴座"},
    {"しし", "獅子座"},
    {"うさぎ", "兎座"},
    {"てんびん", "天秤座"},
    {"こじし", "小獅子座"},
    {"おおかみ", "狼座"},
    {"やまねこ", "山猫座"},
    {"こと", "琴座"},
    {"テーブルさん", "テーブル山座"},
    {"けんびきょう", "顕微鏡座"},
    {"いっかくじゅう", "一角獣座"},
    {"はえ", "蠅座"},
    {"はえ", "蝿座"},
    {"じょうぎ", "定規座"},
    {"はちぶんぎ", "八分儀座"},
    {"へびつかい", "蛇遣座"},
    {"へびつかい", "蛇遣い座"},
    {"くじゃく", "孔雀座"},
    {"ほうおう", "鳳凰座"},
    {"がか", "画架座"},
    {"みなみのうお", "南魚座"},
    {"うお", "魚座"},
    {"とも", "艫座"},
    {"らしんばん", "羅針盤座"},
    {"ちょうこくしつ", "彫刻室座"},
    {"さそり", "蠍座"},
    {"たて", "楯座"},
    {"たて", "盾座"},
    {"へび", "蛇座"},
    {"ろくぶんぎ", "六分儀座"},
    {"や", "矢座"},
    {"いて", "射手座"},
    {"おうし", "牡牛座"},
    {"ぼうえんきょう", "望遠鏡座"},
    {"みなみのさんかく", "南三角座"},
    {"さんかく", "三角座"},
    {"きょしちょう", "巨嘴鳥座"},
    {"おおぐま", "大熊座"},
    {"こぐま", "小熊座"},
    {"ほ", "帆座"},
    {"おとめ", "乙女座"},
    {"とびうお", "飛魚座"},
    {"こぎつね", "小狐座"},
}};

}  // namespace

std::span<const ConstellationKanjiRow> constellationKanjiTable()
{
    return kConstellationKanji;
}

}  // namespace lumivex::data
