/*
 * Builds the texts for --help and --version. usageText puts together one entry per command; the
 * usage lines of the export, atlas, sky and tonight commands come from functions in the render,
 * sky and session code, and the year range from sky's constants, so a change there shows here
 * without an edit.
 */
#include "app/usage_text.h"

#include <QStringList>

#include "app/program_version.h"
#include "render/export_arguments.h"
#include "session/tonight_command.h"
#include "sky/local_date_time_text.h"
#include "sky/sky_command.h"

namespace lumivex::app {
namespace {

// A command and, indented under it, what it does.
QString entry(const QString& command, const QString& description)
{
    // The two-argument arg() fills both places in one pass, so a "%1" inside a command's text
    // would stay as it is.
    return QStringLiteral("  %1\n      %2\n").arg(command, description);
}

}  // namespace

QString usageText()
{
    return QStringLiteral("使い方:\n") +
           entry(QStringLiteral("lumivexmenu"),
                 QStringLiteral(
                     "星図のウィンドウを開きます（作業フォルダの conf.txt と Hip.csv を読みます）")) +
           entry(QString::fromStdString(render::exportCommandUsage()),
                 QStringLiteral("星図を 1 枚ファイルに書き出します（既定は全天図 overview）")) +
           entry(QString::fromStdString(render::atlasCommandUsage()),
                 QStringLiteral("全天図と全星座の星図帳を PDF に書き出します")) +
           entry(sky::skyCommandUsage(),
                 QStringLiteral("その時刻の太陽・月・惑星と地平線上の星座を表にします（年は %1〜%2、"
                                "既定は東京と Asia/Tokyo）")
                     .arg(sky::kFirstTypedYear)
                     .arg(sky::kLastTypedYear)) +
           entry(
               session::tonightCommandUsage(),
               QStringLiteral("その夜の日の入り・薄明・月と、見どころの一覧（高度 30° 以上）を表にします")) +
           entry(QStringLiteral("lumivexmenu --help"), QStringLiteral("この使い方を表示します")) +
           entry(QStringLiteral("lumivexmenu --version"), QStringLiteral("バージョンを表示します")) +
           QStringLiteral("終了コード: 0 成功、1 ファイルや表示先の問題、2 引数の誤り\n");
}

QString versionLine()
{
    return QStringLiteral("簡易Lumivex (lumivexmenu) %1").arg(QString::fromLatin1(kProgramVersion));
}

}  // namespace lumivex::app
