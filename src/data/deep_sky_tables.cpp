// The deep-sky tables: all Messier objects and six NGC objects, and the
// featured Messier objects drawn on the overview chart. Row 0 of each is empty.
#include "data/sky_tables.h"

#include <cstddef>
#include <cstdio>
#include <string>

#include "data/decimal_number.h"

namespace lumivex::data {
namespace {

// designation, magnitude, type, constellation, nickname, plot RA, plot Dec,
// RA text, Dec text, picture file. Row n holds Messier object n (n = 1..110).
// Three magnitudes are a single space (M40, M91, M102) and three are empty
// (NGC1499, NGC2024, NGC2238); NGC2238 shows the picture of NGC2237.
// clang-format off
constexpr std::array<DeepSkyRecord, 117> kNgc{{
    DeepSkyRecord{},
    DeepSkyRecord{{"M1", "8.4", "超新星残骸", "おうし座", "(かに星雲)", "83.6", "22.0", "05h 34m 32.0s", "+22°00′52″", "M001_icon.jpg"}},
    DeepSkyRecord{{"M2", "6.3", "球状星団", "みずがめ座", "", "323.4", "-0.8", "21h 33m 27.1s", "-00°49′24″", "M002_icon.jpg"}},
    DeepSkyRecord{{"M3", "6.4", "球状星団", "りょうけん座", "", "205.5", "28.4", "13h 42m 11.3s", "+28°22′32″", "M003_icon.jpg"}},
    DeepSkyRecord{{"M4", "6.4", "球状星団", "さそり座", "", "245.9", "-26.5", "16h 23m 35.5s", "-26°31′32″", "M004_icon.jpg"}},
    DeepSkyRecord{{"M5", "6.2", "球状星団", "へび座", "", "229.6", "2.1", "15h 18m 33.8s", "+02°04′58″", "M005_icon.jpg"}},
    DeepSkyRecord{{"M6", "5.3", "散開星団", "さそり座", "", "265.1", "-32.3", "17h 40m 20.6s", "-32°15′15″", "M006_icon.jpg"}},
    DeepSkyRecord{{"M7", "4.1", "散開星団", "さそり座", "", "268.5", "-34.8", "17h 53m 51.1s", "-34°47′34″", "M007_icon.jpg"}},
    DeepSkyRecord{{"M8", "6.0", "散光星雲", "いて座", "(干潟星雲)", "270.9", "-24.4", "18h 03m 41.3s", "-24°22′49″", "M008_icon.jpg"}},
    DeepSkyRecord{{"M9", "7.3", "球状星団", "へびつかい座", "", "259.8", "-18.5", "17h 19m 11.8s", "-18°30′59″", "M009_icon.jpg"}},
    DeepSkyRecord{{"M10", "6.7", "球状星団", "へびつかい座", "", "254.3", "-4.1", "16h 57m 08.9s", "-04°05′58″", "M010_icon.jpg"}},
    DeepSkyRecord{{"M11", "6.3", "散開星団", "たて座", "(野鴨星団)", "282.8", "-6.3", "18h 51m 06.0s", "-06°16′12″", "M011_icon.jpg"}},
    DeepSkyRecord{{"M12", "6.6", "球状星団", "へびつかい座", "", "251.8", "-1.9", "16h 47m 14.4s", "-01°56′52″", "M012_icon.jpg"}},
    DeepSkyRecord{{"M13", "5.7", "球状星団", "ヘルクレス座", "", "250.4", "36.5", "16h 41m 41.5s", "+36°27′41″", "M013_icon.jpg"}},
    DeepSkyRecord{{"M14", "7.7", "球状星団", "へびつかい座", "", "264.4", "-3.2", "17h 37m 36.2s", "-03°14′45″", "M014_icon.jpg"}},
    DeepSkyRecord{{"M15", "6.0", "球状星団", "ペガスス座", "", "322.5", "12.2", "21h 29m 58.3s", "+12°10′00″", "M015_icon.jpg"}},
    DeepSkyRecord{{"M16", "6.4", "散光星雲", "へび座", "(わし星雲)", "274.7", "-13.8", "18h 18m 48.2s", "-13°48′26″", "M016_icon.jpg"}},
    DeepSkyRecord{{"M17", "7.0", "散光星雲", "いて座", "(オメガ星雲)", "275.2", "-15.8", "18h 20m 47.0s", "-15°10′17″", "M017_icon.jpg"}},
    DeepSkyRecord{{"M18", "7.5", "散開星団", "いて座", "", "275.0", "-17.1", "18h 19m 58.6s", "-17°06′07″", "M018_icon.jpg"}},
    DeepSkyRecord{{"M19", "6.6", "球状星団", "へびつかい座", "", "255.7", "-26.3", "17h 02m 37.7s", "-26°16′04″", "M019_icon.jpg"}},
    DeepSkyRecord{{"M20", "9.0", "散光星雲", "いて座", "(三裂星雲)", "270.7", "-23.0", "18h 02m 42.0s", "-22°58′19″", "M020_icon.jpg"}},
    DeepSkyRecord{{"M21", "6.5", "散開星団", "いて座", "", "271.1", "-22.5", "18h 04m 13.4s", "-22°29′24″", "M021_icon.jpg"}},
    DeepSkyRecord{{"M22", "5.9", "球状星団", "いて座", "", "279.1", "-23.9", "18h 36m 24.2s", "-23°54′12″", "M022_icon.jpg"}},
    DeepSkyRecord{{"M23", "6.9", "散開星団", "いて座", "", "269.3", "-19.0", "17h 57m 04.8s", "-18°59′07″", "M023_icon.jpg"}},
    DeepSkyRecord{{"M24", "4.6", "散開星団", "いて座", "", "274.2", "-18.5", "18h 16m 56.2s", "-18°30′53″", "M024_icon.jpg"}},
    DeepSkyRecord{{"M25", "6.5", "散開星団", "いて座", "", "277.9", "-19.1", "18h 31m 46.8s", "-19°06′54″", "M025_icon.jpg"}},
    DeepSkyRecord{{"M26", "9.3", "散開星団", "たて座", "", "281.3", "-9.4", "18h 45m 18.7s", "-09°23′01″", "M026_icon.jpg"}},
    DeepSkyRecord{{"M27", "7.6", "惑星状星雲", "こぎつね座", "(あれい星雲)", "299.9", "22.7", "19h 59m 36.5s", "+22°43′16″", "M027_icon.jpg"}},
    DeepSkyRecord{{"M28", "7.3", "球状星団", "いて座", "", "276.1", "-24.9", "18h 24m 32.9s", "-24°52′11″", "M028_icon.jpg"}},
    DeepSkyRecord{{"M29", "7.1", "散開星団", "はくちょう座", "", "306.0", "38.5", "20h 23m 57.8s", "+38°30′28″", "M029_icon.jpg"}},
    DeepSkyRecord{{"M30", "8.4", "球状星団", "やぎ座", "", "325.1", "-23.2", "21h 40m 22.1s", "-23°10′45″", "M030_icon.jpg"}},
    DeepSkyRecord{{"M31", "4.8", "系外銀河", "アンドロメダ座", "(アンドロメダ銀河)", "10.7", "41.3", "00h 42m 44.3s", "+41°16′08″", "M031_icon.jpg"}},
    DeepSkyRecord{{"M32", "8.7", "系外銀河", "アンドロメダ座", "", "10.7", "40.9", "00h 42m 41.8s", "+40°51′55″", "M032_icon.jpg"}},
    DeepSkyRecord{{"M33", "6.7", "系外銀河", "さんかく座", "(さんかく座銀河)", "23.5", "30.7", "01h 33m 50.9s", "+30°39′36″", "M033_icon.jpg"}},
    DeepSkyRecord{{"M34", "5.5", "散開星団", "ペルセウス座", "", "40.5", "42.7", "02h 42m 07.4s", "+42°44′46″", "M034_icon.jpg"}},
    DeepSkyRecord{{"M35", "5.3", "散開星団", "ふたご座", "", "92.3", "24.3", "06h 09m 05.1s", "+24°20′19″", "M035_icon.jpg"}},
    DeepSkyRecord{{"M36", "6.3", "散開星団", "ぎょしゃ座", "", "84.1", "34.1", "05h 36m 17.7s", "+34°08′27″", "M036_icon.jpg"}},
    DeepSkyRecord{{"M37", "6.2", "散開星団", "ぎょしゃ座", "", "88.1", "32.6", "05h 52m 18.3s", "+32°33′11″", "M037_icon.jpg"}},
    DeepSkyRecord{{"M38", "7.4", "散開星団", "ぎょしゃ座", "", "82.2", "35.9", "05h 28m 42.5s", "+35°51′18″", "M038_icon.jpg"}},
    DeepSkyRecord{{"M39", "5.2", "散開星団", "はくちょう座", "", "323.0", "48.4", "21h 31m 48.2s", "+48°26′18″", "M039_icon.jpg"}},
    DeepSkyRecord{{"M40", " ", "二重星", "おおぐま座", "(誤記録?)", "185.6", "58.1", "12h 22m 16.1s", "+58°05′04″", "M040_icon.jpg"}},
    DeepSkyRecord{{"M41", "4.6", "散開星団", "おおいぬ座", "", "101.5", "-20.8", "06h 46m 00.0s", "-20°45′15″", "M041_icon.jpg"}},
    DeepSkyRecord{{"M42", "4.0", "散光星雲", "オリオン座", "(オリオン大星雲)", "83.8", "-5.9", "05h 35m 16.5s", "-05°23′23″", "M042_icon.jpg"}},
    DeepSkyRecord{{"M43", "9.0", "散光星雲", "オリオン座", "", "83.9", "-5.3", "05h 35m 31.3s", "-05°16′02″", "M043_icon.jpg"}},
    DeepSkyRecord{{"M44", "3.7", "散開星団", "かに座", "(プレセペ星団)", "130.1", "19.7", "08h 40m 22.1s", "+19°40′20″", "M044_icon.jpg"}},
    DeepSkyRecord{{"M45", "1.6", "散開星団", "おうし座", "(プレアデス星団・すばる)", "56.9", "24.1", "03h 47m 28.6s", "+24°06′19″", "M045_icon.jpg"}},
    DeepSkyRecord{{"M46", "6.0", "散開星団", "とも座", "", "115.4", "-14.8", "07h 41m 46.8s", "-14°48′36″", "M046_icon.jpg"}},
    DeepSkyRecord{{"M47", "5.2", "散開星団", "とも座", "", "114.1", "-14.5", "07h 36m 35.0s", "-14°28′57″", "M047_icon.jpg"}},
    DeepSkyRecord{{"M48", "5.5", "散開星団", "うみへび座", "", "123.4", "-5.8", "08h 13m 43.2s", "-05°45′02″", "M048_icon.jpg"}},
    DeepSkyRecord{{"M49", "8.6", "系外銀河", "おとめ座", "", "187.4", "8.0", "12h 29m 46.8s", "+08°00′02″", "M049_icon.jpg"}},
    DeepSkyRecord{{"M50", "6.3", "散開星団", "いっかくじゅう座", "", "105.7", "-8.4", "07h 02m 40.6s", "-08°21′51″", "M050_icon.jpg"}},
    DeepSkyRecord{{"M51", "8.1", "系外銀河", "りょうけん座", "(子持ち銀河)", "202.5", "47.2", "13h 29m 55.7s", "+47°13′53″", "M051_icon.jpg"}},
    DeepSkyRecord{{"M52", "7.3", "散開星団", "カシオペア座", "", "351.2", "61.6", "23h 24m 48.5s", "+61°35′36″", "M052_icon.jpg"}},
    DeepSkyRecord{{"M53", "7.6", "球状星団", "かみのけ座", "", "198.2", "18.2", "13h 12m 55.2s", "+18°10′09″", "M053_icon.jpg"}},
    DeepSkyRecord{{"M54", "7.3", "球状星団", "いて座", "", "283.8", "-30.5", "18h 55m 03.4s", "-30°28′43″", "M054_icon.jpg"}},
    DeepSkyRecord{{"M55", "7.6", "球状星団", "いて座", "", "295.0", "-31.0", "19h 39m 59.3s", "-30°57′44″", "M055_icon.jpg"}},
    DeepSkyRecord{{"M56", "8.2", "球状星団", "こと座", "", "289.1", "30.2", "19h 16m 35.5s", "+30°11′04″", "M056_icon.jpg"}},
    DeepSkyRecord{{"M57", "9.3", "惑星状星雲", "こと座", "(リング状星雲)", "283.4", "33.0", "18h 53m 35.0s", "+33°01′43″", "M057_icon.jpg"}},
    DeepSkyRecord{{"M58", "8.2", "系外銀河", "おとめ座", "", "189.4", "12.0", "12h 37m 43.7s", "+11°49′05″", "M058_icon.jpg"}},
    DeepSkyRecord{{"M59", "9.3", "系外銀河", "おとめ座", "", "190.3", "11.6", "12h 42m 02.4s", "+11°38′49″", "M059_icon.jpg"}},
    DeepSkyRecord{{"M60", "9.2", "系外銀河", "おとめ座", "", "191.0", "11.0", "12h 43m 39.6s", "+11°33′09″", "M060_icon.jpg"}},
    DeepSkyRecord{{"M61", "9.6", "系外銀河", "おとめ座", "", "185.5", "4.5", "12h 21m 55.0s", "+04°28′25″", "M061_icon.jpg"}},
    DeepSkyRecord{{"M62", "6.6", "球状星団", "へびつかい座", "", "255.3", "-30.1", "17h 01m 12.7s", "-30°06′45″", "M062_icon.jpg"}},
    DeepSkyRecord{{"M63", "10.1", "系外銀河", "りょうけん座", "(ひまわり銀河)", "199.0", "42.0", "13h 15m 49.4s", "+42°01′45″", "M063_icon.jpg"}},
    DeepSkyRecord{{"M64", "6.6", "系外銀河", "かみのけ座", "(黒眼銀河)", "194.2", "21.7", "12h 56m 43.7s", "+21°40′52″", "M064_icon.jpg"}},
    DeepSkyRecord{{"M65", "9.5", "系外銀河", "しし座", "", "169.4", "13.2", "11h 18m 55.9s", "+13°05′32″", "M065_icon.jpg"}},
    DeepSkyRecord{{"M66", "8.8", "系外銀河", "しし座", "", "170.1", "12.7", "11h 20m 15.1s", "+12°59′29″", "M066_icon.jpg"}},
    DeepSkyRecord{{"M67", "6.1", "散開星団", "かに座", "", "132.8", "11.8", "08h 51m 20.2s", "+11°48′43″", "M067_icon.jpg"}},
    DeepSkyRecord{{"M68", "8.2", "球状星団", "うみへび座", "", "189.9", "-26.7", "12h 39m 28.1s", "-26°44′35″", "M068_icon.jpg"}},
    DeepSkyRecord{{"M69", "8.9", "球状星団", "いて座", "", "277.8", "-32.3", "18h 31m 23.3s", "-32°20′53″", "M069_icon.jpg"}},
    DeepSkyRecord{{"M70", "9.6", "球状星団", "いて座", "", "280.8", "-32.3", "18h 43m 12.7s", "-32°17′31″", "M070_icon.jpg"}},
    DeepSkyRecord{{"M71", "9.0", "球状星団", "や座", "", "298.4", "18.8", "19h 53m 46.1s", "+18°46′42″", "M071_icon.jpg"}},
    DeepSkyRecord{{"M72", "9.8", "球状星団", "みずがめ座", "", "313.4", "-12.5", "20h 53m 27.8s", "-12°32′14″", "M072_icon.jpg"}},
    DeepSkyRecord{{"M73", "4.0", "星", "みずがめ座", "(誤認?)", "314.7", "-12.6", "20h 58m 55.9s", "-12°38′08″", "M073_icon.jpg"}},
    DeepSkyRecord{{"M74", "10.2", "系外銀河", "うお座", "", "24.1", "15.8", "01h 36m 25.2s", "+15°48′59″", "M074_icon.jpg"}},
    DeepSkyRecord{{"M75", "8.0", "球状星団", "いて座", "", "301.5", "-21.9", "20h 06m 04.8s", "-21°55′20″", "M075_icon.jpg"}},
    DeepSkyRecord{{"M76", "12.2", "惑星状星雲", "ペルセウス座", "(小亜鈴状星雲)", "25.6", "51.6", "01h 42m 19.7s", "+51°34′32″", "M076_icon.jpg"}},
    DeepSkyRecord{{"M77", "8.9", "系外銀河", "くじら座", "", "40.7", "-0.0", "02h 42m 40.7s", "-00°00′48″", "M077_icon.jpg"}},
    DeepSkyRecord{{"M78", "8.3", "散光星雲", "オリオン座", "", "86.7", "0.1", "05h 46m 45.8s", "+00°04′45″", "M078_icon.jpg"}},
    DeepSkyRecord{{"M79", "7.9", "球状星団", "うさぎ座", "", "81.0", "-24.5", "05h 24m 10.6s", "-24°31′27″", "M079_icon.jpg"}},
    DeepSkyRecord{{"M80", "7.7", "球状星団", "さそり座", "", "244.3", "-23.0", "16h 17m 02.4s", "-22°58′30″", "M080_icon.jpg"}},
    DeepSkyRecord{{"M81", "7.9", "系外銀河", "おおぐま座", "", "148.6", "69.0", "09h 55m 33.1s", "+69°03′55″", "M081_icon.jpg"}},
    DeepSkyRecord{{"M82", "8.8", "系外銀河", "おおぐま座", "(スターバースト銀河)", "149.0", "69.7", "09h 55m 52.3s", "+69°40′47″", "M082_icon.jpg"}},
    DeepSkyRecord{{"M83", "10.1", "系外銀河", "うみへび座", "(南の回転花火銀河)", "204.3", "-29.9", "13h 37m 01.0s", "-29°51′57″", "M083_icon.jpg"}},
    DeepSkyRecord{{"M84", "9.3", "系外銀河", "おとめ座", "", "186.3", "13.2", "12h 25m 03.8s", "+12°53′13″", "M084_icon.jpg"}},
    DeepSkyRecord{{"M85", "9.3", "系外銀河", "かみのけ座", "", "186.4", "18.2", "12h 25m 24.0s", "+18°11′28″", "M085_icon.jpg"}},
    DeepSkyRecord{{"M86", "9.7", "系外銀河", "おとめ座", "", "186.5", "12.0", "12h 26m 11.8s", "+12°56′46″", "M086_icon.jpg"}},
    DeepSkyRecord{{"M87", "9.2", "系外銀河", "おとめ座", "(おとめ座A)", "187.7", "11.7", "12h 30m 49.4s", "+12°23′28″", "M087_icon.jpg"}},
    DeepSkyRecord{{"M88", "10.2", "系外銀河", "かみのけ座", "", "188.0", "14.4", "12h 31m 59.3s", "+14°25′13″", "M088_icon.jpg"}},
    DeepSkyRecord{{"M89", "9.5", "系外銀河", "おとめ座", "", "188.9", "12.8", "12h 35m 39.8s", "+12°33′23″", "M089_icon.jpg"}},
    DeepSkyRecord{{"M90", "10.0", "系外銀河", "おとめ座", "", "189.2", "13.4", "12h 36m 49.7s", "+13°09′46″", "M090_icon.jpg"}},
    DeepSkyRecord{{"M91", " ", "系外銀河", "かみのけ座", "(NGC4548?)", "188.9", "14.5", "12h 35m 26.4s", "+14°29′47″", "M091_icon.jpg"}},
    DeepSkyRecord{{"M92", "6.1", "球状星団", "ヘルクレス座", "", "259.3", "43.1", "17h 17m 07.2s", "+43°08′11″", "M092_icon.jpg"}},
    DeepSkyRecord{{"M93", "6.0", "散開星団", "とも座", "", "116.1", "-23.9", "07h 44m 29.3s", "-23°51′11″", "M093_icon.jpg"}},
    DeepSkyRecord{{"M94", "7.9", "系外銀河", "りょうけん座", "", "192.7", "41.1", "12h 50m 53.0s", "+41°07′14″", "M094_icon.jpg"}},
    DeepSkyRecord{{"M95", "10.4", "系外銀河", "しし座", "", "161.0", "11.5", "10h 43m 57.8s", "+11°42′13″", "M095_icon.jpg"}},
    DeepSkyRecord{{"M96", "9.1", "系外銀河", "しし座", "", "161.7", "11.8", "10h 46m 45.8s", "+11°49′12″", "M096_icon.jpg"}},
    DeepSkyRecord{{"M97", "12.0", "惑星状星雲", "おおぐま座", "(ふくろう星雲)", "168.7", "55.0", "11h 14m 47.8s", "+55°01′10″", "M097_icon.jpg"}},
    DeepSkyRecord{{"M98", "10.7", "系外銀河", "かみのけ座", "", "183.5", "14.9", "12h 13m 48.2s", "+14°54′01″", "M098_icon.jpg"}},
    DeepSkyRecord{{"M99", "10.1", "系外銀河", "かみのけ座", "", "184.7", "14.4", "12h 18m 49.7s", "+14°24′59″", "M099_icon.jpg"}},
    DeepSkyRecord{{"M100", "10.6", "系外銀河", "かみのけ座", "", "185.7", "15.8", "12h 22m 55.0s", "+15°49′21″", "M100_icon.jpg"}},
    DeepSkyRecord{{"M101", "9.6", "系外銀河", "おおぐま座", "(回転花火銀河)", "210.8", "54.3", "14h 03m 12.5s", "+54°20′57″", "M101_icon.jpg"}},
    DeepSkyRecord{{"M102", " ", "系外銀河", "りゅう座", "(誤記録?)", "226.6", "55.8", "15h 06m 29.5s", "+55°45′48″", "M102_icon.jpg"}},
    DeepSkyRecord{{"M103", "7.4", "散開星団", "カシオペア座", "", "23.3", "60.7", "01h 33m 21.8s", "+60°39′29″", "M103_icon.jpg"}},
    DeepSkyRecord{{"M104", "8.7", "系外銀河", "おとめ座", "(ソンブレロ銀河)", "190.0", "-11.6", "12h 39m 59.5s", "-11°37′23″", "M104_icon.jpg"}},
    DeepSkyRecord{{"M105", "9.2", "系外銀河", "しし座", "", "162.0", "12.6", "10h 47m 49.7s", "+12°34′54″", "M105_icon.jpg"}},
    DeepSkyRecord{{"M106", "8.6", "系外銀河", "りょうけん座", "", "184.7", "47.3", "12h 18m 57.6s", "+47°18′14″", "M106_icon.jpg"}},
    DeepSkyRecord{{"M107", "9.2", "球状星団", "へびつかい座", "", "248.1", "-13.1", "16h 32m 31.9s", "-13°03′13″", "M107_icon.jpg"}},
    DeepSkyRecord{{"M108", "10.7", "系外銀河", "おおぐま座", "", "167.9", "55.7", "11h 11m 31.0s", "+55°40′27″", "M108_icon.jpg"}},
    DeepSkyRecord{{"M109", "10.8", "系外銀河", "おおぐま座", "", "179.4", "53.4", "11h 57m 36.0s", "+53°22′28″", "M109_icon.jpg"}},
    DeepSkyRecord{{"M110", "9.4", "系外銀河", "アンドロメダ座", "", "10.1", "41.7", "00h 40m 22.1s", "+41°41′07″", "M110_icon.jpg"}},
    DeepSkyRecord{{"NGC253", "8.0", "系外銀河", "ちょうこくしつ座", "(スターバースト銀河)", "11.9", "-25.3", "00h 47m 33.0s", "-25°17′18″", "ngc253_icon.jpg"}},
    DeepSkyRecord{{"NGC1499", "", "散光星雲", "ペルセウス座", "(カリフォルニア星雲)", "60.8", "36.4", "04h 03m 18.0s", "+36°25′18″", "ngc1499_icon.jpg"}},
    DeepSkyRecord{{"NGC2024", "", "散光星雲", "オリオン座", "", "85.4", "-1.8", "05h 41m 43.0s", "-01°50′30″", "ngc2024_icon.jpg"}},
    DeepSkyRecord{{"NGC2238", "", "散光星雲", "いっかくじゅう座", "(ばら星雲)", "98.0", "5.1", "06h 32m 3.0s", "+05°03′00″", "ngc2237_icon.jpg"}},
    DeepSkyRecord{{"NGC3242", "9.0", "惑星状星雲", "うみへび座", "(木星状星雲)", "156.2", "-18.6", "10h 24m 46.1s", "-18°38′33″", "ngc3242_icon.jpg"}},
    DeepSkyRecord{{"NGC4565", "10.4", "系外銀河", "かみのけ座", "", "189.1", "26.0", "12h 36m 20.8s", "+25°59′16″", "ngc4565_icon.jpg"}},
}};
// clang-format on

// The featured objects, in the order of their rows 1..27.
// clang-format off
constexpr std::array<std::string_view, 27> kFeatured{{
    "M1", "M8", "M11", "M13", "M15", "M16", "M17", "M20", "M27",
    "M31", "M33", "M35", "M42", "M44", "M45", "M51", "M57", "M63",
    "M64", "M81", "M82", "M83", "M87", "M97", "M101", "M104", "M110",
}};
// clang-format on

constexpr const DeepSkyRecord& findNgc(std::string_view designation)
{
    // The search starts at row 1 because row 0 is the empty record and stands for no object. A
    // plain scan is enough: it runs while the program is compiled, for the 27 featured
    // designations, over 116 filled rows.
    for (std::size_t row = 1; row < kNgc.size(); ++row) {
        // The whole designation has to match, so "M1" stops at row 1 and is not confused with
        // "M10" or "M110". The letters count as well: an object is found only under the exact
        // spelling of its row, such as "NGC253" without a space.
        if (kNgc[row].fields[DeepSkyRecord::Designation] == designation)
            return kNgc[row];
    }
    // The scan comes here only when no row matched. Because the featured table is a constexpr
    // variable, its initializer has to be a constant expression, and a throw that is reached is
    // not allowed in one. A mistyped entry in kFeatured thus stops the build and cannot leave a
    // blank row in the chart's table.
    throw "designation not in the deep-sky table";  // a compile error in a constant expression
}

// The featured rows are copies of the deep-sky rows of the same designation.
constexpr std::array<DeepSkyRecord, 28> kMessier = [] {
    // The braces give every row an empty start, and row 0 is never written afterwards, which keeps
    // the same layout as the full table. The size is the 27 featured designations plus that one
    // row, so a new entry in kFeatured needs this size raised here and in the declaration.
    // Forgetting it makes the loop write past the end, which is a compile error in a constant
    // expression.
    std::array<DeepSkyRecord, 28> table{};
    // The shift by one leaves row 0 free: i = 0 puts M1 in row 1, i = 9 puts M31 in row 10 and i =
    // 26 puts M110 in row 27. The row is thus the place in kFeatured and not the Messier number,
    // unlike in the full table. Reordering kFeatured moves the rows.
    for (std::size_t i = 0; i < kFeatured.size(); ++i)
        table[i + 1] = findNgc(kFeatured[i]);
    // The rows hold the field values of the full table as they were at compile time, so a
    // correction is made once, in kNgc, and shows up in both. They are separate objects, though:
    // the same Messier object has a different address in each table, so records from the two are
    // matched by designation and not by pointer.
    return table;
}();

}  // namespace

// The full table for callers, with rows 0 to 116. Row 0 is a placeholder to be skipped. For the
// Messier objects the number is the index, so M42 is read directly at row 42. The NGC objects fill
// rows 111 (NGC253) to 116 (NGC4565) in rising order, and their numbers have no arithmetic link to
// the row, so they are found by comparing designations.
std::span<const DeepSkyRecord> ngcTable()
{
    // Only a view is handed out, and the array behind it lives as long as the program, so records
    // may be kept by reference. The fields are text throughout. A magnitude needs a conversion
    // that can fail: parseDecimal gives nothing for the single space of M40 as well as for the
    // empty text of NGC1499.
    return kNgc;
}

// The subset for the overview chart, with rows 0 to 27, row 0 again being the empty placeholder.
// An index from this table must not be used in the full one: row 2 is M8 here and M2 there.
std::span<const DeepSkyRecord> messierTable()
{
    // Like the full table, this one is finished at compile time, so the call does no searching and
    // no copying, and the view never expires.
    return kMessier;
}

// Reads the position at which an object is plotted, from the two fields that already hold decimal
// degrees. It can differ from exactPosition by more than the rounding to one decimal: M60 is
// plotted at Dec 11.0, while its text +11°33′09″ means 11.5525. The two are therefore not
// interchangeable. A record without usable numbers, such as the empty row 0, gives nothing.
std::optional<PlotPosition> plotPosition(const DeepSkyRecord& record)
{
    // Right ascension is stored in degrees here, not in hours, so no factor of 15 is applied:
    // "83.6" for M1 is 83.6 degrees. The conversion does not depend on the locale. The range is
    // not checked, only that the text is a finite number.
    const std::optional<double> raDeg = parseDecimal(record[DeepSkyRecord::PlotRa]);
    // The sign is part of the number here, so southern objects need no extra step: "-26.5" for M4
    // becomes -26.5. M77 holds "-0.0", which gives a negative zero, and that compares equal to 0.
    const std::optional<double> decDeg = parseDecimal(record[DeepSkyRecord::PlotDec]);
    // This asks whether a value is present, not whether it is zero, so M77 with Dec -0.0 passes.
    // One unreadable half discards the other, because a point with a made-up coordinate would land
    // in the wrong part of the chart.
    if (!raDeg || !decDeg)
        return std::nullopt;
    // Both optionals are known to be filled at this point. Right ascension goes first. Both
    // members take a double, so swapped arguments would still compile.
    return PlotPosition{*raDeg, *decDeg};
}

std::optional<PlotPosition> exactPosition(const DeepSkyRecord& record)
{
    // sscanf needs text that ends in a null byte, which a view does not promise, so the field is
    // copied into a string of its own. The copy is named, so the pointer from c_str() stays valid
    // through the scan.
    const std::string raText(record[DeepSkyRecord::RaText]);
    // Declination gets the same kind of copy. Its degree, minute and second marks take several
    // bytes each, and these have to be the same bytes as the marks in the scan format below.
    const std::string decText(record[DeepSkyRecord::DecText]);
    // The zeros are only a defined start. The values are used after both scans have reported every
    // part, so a zero left from here does not pass for a reading.
    int hours = 0, minutes = 0, degrees = 0, arcMinutes = 0, arcSeconds = 0;
    // Right ascension seconds carry a fraction, as in 32.0, and the scan's %lf writes to a double.
    // Declination seconds are whole numbers in the table and stay int.
    double seconds = 0.0;
    // The sign is read as a character of its own because an int cannot hold minus zero. M2 has
    // "-00°49′24″": reading -00 as a number would give 0 and move the object north of the equator.
    char sign = 0;
    // Three and four are the numbers of converted parts, and a literal such as h or ° has to match
    // before the next part is read. If the first scan fails, the second is not run. %2d takes two
    // characters at most and reads 08 as decimal, where %i would treat it as octal. %c skips no
    // blanks, so the sign has to be the very first byte. The seconds may have one digit before the
    // point, as in "06h 32m 3.0s" of NGC2238.
    if (std::sscanf(raText.c_str(), "%2dh %2dm %lfs", &hours, &minutes, &seconds) != 3 ||
        std::sscanf(decText.c_str(), "%c%2d°%2d′%2d″", &sign, &degrees, &arcMinutes, &arcSeconds) != 4)
        return std::nullopt;
    // The scan accepts other characters and larger numbers, so the limits are checked here. The
    // tests for negative parts are needed because %2d accepts a minus sign: in "+-5°" the sign
    // would be + and the degrees -5. Sixty seconds are refused, not carried into the next minute.
    // The largest right ascension in the table's form, 23h 59m 59.9s, gives about 359.9996 degrees
    // and so stays below a full turn.
    if ((sign != '+' && sign != '-') || hours > 23 || minutes > 59 || seconds < 0.0 || seconds >= 60.0 ||
        degrees > 90 || arcMinutes > 59 || arcSeconds > 59 || hours < 0 || minutes < 0 || degrees < 0 ||
        arcMinutes < 0 || arcSeconds < 0)
        return std::nullopt;
    // A full turn is 24 hours, so one hour is 15 degrees. The divisors are written as doubles
    // because 34 / 60 in integers would be 0. For M1 the sum is 5 + 0.566667 + 0.008889 = 5.575556
    // hours, times 15 about 83.6333 degrees.
    const double raDeg = 15.0 * (hours + minutes / 60.0 + seconds / 3600.0);
    // The parts are added as a distance from the equator, still without direction. For M4 with
    // "-26°31′32″" that is 26 + 0.516667 + 0.008889, about 26.5256.
    const double decMagnitude = degrees + arcMinutes / 60.0 + arcSeconds / 3600.0;
    // The sign goes onto the finished sum, because the minutes and seconds point the same way as
    // the degrees. Negating only the degrees would put M4 at about -25.4744 instead of -26.5256.
    // It also keeps M2 south of the equator at about -0.8233, although its degrees are zero.
    return PlotPosition{raDeg, sign == '-' ? -decMagnitude : decMagnitude};
}

}  // namespace lumivex::data
