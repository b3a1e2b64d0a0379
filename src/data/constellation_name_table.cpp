// The constellation table: one row per constellation figure, the two halves
// of Serpens as rows of their own. Row 0 is empty.
#include "data/sky_tables.h"

namespace lumivex::data {
namespace {

// number, abbreviation, Latin name, Japanese name, label RA (deg), label Dec (deg)
// Rows are sorted by abbreviation without regard to case; the tail of Serpens
// (number 742) directly follows its head.
// clang-format off
constexpr std::array<ConstellationRow, 90> kConstellationNames{{
    ConstellationRow{},
    ConstellationRow{1,   "And", "Andromeda",           "アンドロメダ",     4.0,    30},
    ConstellationRow{2,   "Ant", "Antlia",              "ポンプ",           150.0,  -35},
    ConstellationRow{3,   "Aps", "Apus",                "ふうちょう",       240.0,  -76},
    ConstellationRow{4,   "Aql", "Aquila",              "わし",             292.5,  2},
    ConstellationRow{5,   "Aqr", "Aquarius",            "みずがめ",         330.0,  -13},
    ConstellationRow{6,   "Ara", "Ara",                 "さいだん",         257.5,  -55},
    ConstellationRow{7,   "Ari", "Aries",               "おひつじ",         37.5,   20},
    ConstellationRow{8,   "Aur", "Auriga",              "ぎょしゃ",         90.0,   42},
    ConstellationRow{9,   "Boo", "Bootes",              "うしかい",         218.75, 30},
    ConstellationRow{10,  "Cae", "Caelum",              "ちょうこくぐ",     72.5,   -38},
    ConstellationRow{11,  "Cam", "Camelopardalis",      "きりん",           60.0,   75},
    ConstellationRow{12,  "Cap", "Capricornus",         "やぎ",             312.5,  -20},
    ConstellationRow{13,  "Car", "Carina",              "りゅうこつ",       130.0,  -62},
    ConstellationRow{14,  "Cas", "Cassiopeia",          "カシオペヤ",       15.0,   60},
    ConstellationRow{15,  "Cen", "Centaurus",           "ケンタウルス",     200.0,  -47},
    ConstellationRow{16,  "Cep", "Cepheus",             "ケフェウス",       330.0,  70},
    ConstellationRow{17,  "Cet", "Cetus",               "くじら",           30.0,   -5},
    ConstellationRow{18,  "Cha", "Chamaeleon",          "カメレオン",       160.0,  -78},
    ConstellationRow{19,  "Cir", "Circinus",            "コンパス",         222.5,  -63},
    ConstellationRow{20,  "CMa", "Canis Major",         "おおいぬ",         100.0,  -24},
    ConstellationRow{21,  "CMi", "Canis Minor",         "こいぬ",           112.5,  6},
    ConstellationRow{22,  "Cnc", "Cancer",              "かに",             127.5,  20},
    ConstellationRow{23,  "Col", "Columba",             "はと",             85.0,   -34},
    ConstellationRow{24,  "Com", "Coma Berenices",      "かみのけ",         190.0,  23},
    ConstellationRow{25,  "CrA", "Corona Australis",    "みなみのかんむり", 277.5,  -41},
    ConstellationRow{26,  "CrB", "Corona Borealis",     "かんむり",         235.0,  30},
    ConstellationRow{27,  "Crt", "Crater",              "コップ",           170.0,  -15},
    ConstellationRow{28,  "Cru", "Crux",                "みなみじゅうじ",   185.0,  -60},
    ConstellationRow{29,  "Crv", "Corvus",              "からす",           185.0,  -18},
    ConstellationRow{30,  "CVn", "Canes Venatici",      "りょうけん",       195.0,  40},
    ConstellationRow{31,  "Cyg", "Cygnus",              "はくちょう",       307.5,  43},
    ConstellationRow{32,  "Del", "Delphinus",           "いるか",           310.0,  12},
    ConstellationRow{33,  "Dor", "Dorado",              "かじき",           75.0,   -60},
    ConstellationRow{34,  "Dra", "Draco",               "りゅう",           255.0,  60},
    ConstellationRow{35,  "Equ", "Equuleus",            "こうま",           317.5,  6},
    ConstellationRow{36,  "Eri", "Eridanus",            "エリダヌス",       57.5,   -30},
    ConstellationRow{37,  "For", "Fornax",              "ろ",               37.5,   -33},
    ConstellationRow{38,  "Gem", "Gemini",              "ふたご",           105.0,  22},
    ConstellationRow{39,  "Gru", "Grus",                "つる",             330.0,  -47},
    ConstellationRow{40,  "Her", "Hercules",            "ヘルクレス",       257.5,  27},
    ConstellationRow{41,  "Hor", "Horologium",          "とけい",           50.0,   -52},
    ConstellationRow{42,  "Hya", "Hydra",               "うみへび",         157.5,  -20},
    ConstellationRow{43,  "Hyi", "Hydrus",              "みずへび",         40.0,   -70},
    ConstellationRow{44,  "Ind", "Indus",               "インディアン",     320.0,  -58},
    ConstellationRow{45,  "Lac", "Lacerta",             "とかげ",           330.25, 43},
    ConstellationRow{46,  "Leo", "Leo",                 "しし",             157.5,  15},
    ConstellationRow{47,  "Lep", "Lepus",               "うさぎ",           81.25,  -20},
    ConstellationRow{48,  "Lib", "Libra",               "てんびん",         227.5,  -14},
    ConstellationRow{49,  "LMi", "Leo Minor",           "こじし",           155.0,  33},
    ConstellationRow{50,  "Lup", "Lupus",               "おおかみ",         225.0,  -40},
    ConstellationRow{51,  "Lyn", "Lynx",                "やまねこ",         117.5,  45},
    ConstellationRow{52,  "Lyr", "Lyra",                "こと",             281.25, 36},
    ConstellationRow{53,  "Men", "Mensa",               "テーブルさん",     85.0,   -77},
    ConstellationRow{54,  "Mic", "Microscopium",        "けんびきょう",     312.5,  -37},
    ConstellationRow{55,  "Mon", "Monoceros",           "いっかくじゅう",   105.0,  -3},
    ConstellationRow{56,  "Mus", "Musca",               "はえ",             187.5,  -70},
    ConstellationRow{57,  "Nor", "Norma",               "じょうぎ",         240.0,  -50},
    ConstellationRow{58,  "Oct", "Octans",              "はちぶんぎ",       315.0,  -87},
    ConstellationRow{59,  "Oph", "Ophiuchus",           "へびつかい",       257.5,  -5},
    ConstellationRow{60,  "Ori", "Orion",               "オリオン",         80.0,   3},
    ConstellationRow{61,  "Pav", "Pavo",                "くじゃく",         287.5,  -65},
    ConstellationRow{62,  "Peg", "Pegasus",             "ペガスス",         330.5,  17},
    ConstellationRow{63,  "Per", "Perseus",             "ペルセウス",       50.0,   42},
    ConstellationRow{64,  "Phe", "Phoenix",             "ほうおう",         15.0,   -48},
    ConstellationRow{65,  "Pic", "Pictor",              "がか",             82.5,   -52},
    ConstellationRow{66,  "PsA", "Piscis Austrinus",    "みなみのうお",     330.5,  -32},
    ConstellationRow{67,  "Psc", "Pisces",              "うお",             15.0,   15},
    ConstellationRow{68,  "Pup", "Puppis",              "とも",             115.0,  -32},
    ConstellationRow{69,  "Pyx", "Pyxis",               "らしんばん",       132.5,  -28},
    ConstellationRow{70,  "Ret", "Reticulum",           "レチクル",         57.5,   -63},
    ConstellationRow{71,  "Scl", "Sculptor",            "ちょうこくしつ",   7.5,    -35},
    ConstellationRow{72,  "Sco", "Scorpius",            "さそり",           247.5,  -26},
    ConstellationRow{73,  "Sct", "Scutum",              "たて",             278.75, -10},
    ConstellationRow{74,  "Ser", "Serpens",             "へび（頭）",       233.75, 11},
    ConstellationRow{742, "Ser", "Serpens",             "へび（尾）",       270.0,  -5},
    ConstellationRow{75,  "Sex", "Sextans",             "ろくぶんぎ",       152.5,  -1},
    ConstellationRow{76,  "Sge", "Sagitta",             "や",               295.0,  18},
    ConstellationRow{77,  "Sgr", "Sagittarius",         "いて",             285.0,  -25},
    ConstellationRow{78,  "Tau", "Taurus",              "おうし",           67.5,   18},
    ConstellationRow{79,  "Tel", "Telescopium",         "ぼうえんきょう",   285.0,  -52},
    ConstellationRow{80,  "TrA", "Triangulum Australe", "みなみのさんかく", 235.0,  -65},
    ConstellationRow{81,  "Tri", "Triangulum",          "さんかく",         30.0,   32},
    ConstellationRow{82,  "Tuc", "Tucana",              "きょしちょう",     356.25, -68},
    ConstellationRow{83,  "UMa", "Ursa Major",          "おおぐま",         175.0,  58},
    ConstellationRow{84,  "UMi", "Ursa Minor",          "こぐま",           250.0,  75},
    ConstellationRow{85,  "Vel", "Vela",                "ほ",               142.5,  -45},
    ConstellationRow{86,  "Vir", "Virgo",               "おとめ",           200.0,  -2},
    ConstellationRow{87,  "Vol", "Volans",              "とびうお",         115.0,  -69},
    ConstellationRow{88,  "Vul", "Vulpecula",           "こぎつね",         302.5,  25},
}};
// clang-format on

}  // namespace

// The caller gets a read-only view of rows 0 to 89, and row 0 comes with it, so a loop over real
// figures starts at index 1. The index equals the constellation's number only up to 74: the tail
// of Serpens, numbered 742, sits at index 75 and pushes later rows down by one, so Sex with number
// 75 is at index 76 and Vul with number 88 at index 89. A lookup by number therefore has to
// compare the number in the row. A lookup by abbreviation meets "Ser" twice, the head first.
std::span<const ConstellationRow> constellationNameTable()
{
    // The array turns into a span here without copying a row. It has static storage and is built
    // at compile time, so the view stays valid for the whole run and can be taken during the
    // start-up of other static objects. Anything that searches the rows by halving has to ignore
    // case as the sort does: in plain byte order "CMa" would come before "Cae", because capitals
    // precede small letters. The Japanese names stand without the final 座, and the halves of
    // Serpens carry （頭） or （尾）, so neither equals the plain へび of the kanji table.
    return kConstellationNames;
}

}  // namespace lumivex::data
