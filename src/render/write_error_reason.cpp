/*
 * Maps an error number to a fixed sentence, and a number it does not list to a general sentence
 * that carries it.
 */
#include "render/write_error_reason.h"

#include <cerrno>

namespace lumivex::render {

// The number is passed in rather than read from errno here, so calls made in between cannot change
// it.
QString writeErrorReason(int errorNumber)
{
    switch (errorNumber) {
    case ENOSPC: return QStringLiteral("ディスクの空きが足りません");
    case EDQUOT: return QStringLiteral("ディスクの使用量の上限に達しました");
    case EFBIG: return QStringLiteral("ファイルが大きすぎます");
    case EROFS: return QStringLiteral("読み取り専用のファイルシステムです");
    case EACCES:
    case EPERM: return QStringLiteral("書き込む権限がありません");
    case ENAMETOOLONG: return QStringLiteral("ファイル名が長すぎます");
    case ELOOP: return QStringLiteral("シンボリックリンクが入れ子になりすぎています");
    case EISDIR: return QStringLiteral("同じ名前のフォルダがあります");
    case ENOENT: return QStringLiteral("フォルダがありません");
    case ENOTDIR: return QStringLiteral("途中の名前がフォルダではありません");
    case EIO: return QStringLiteral("ディスクの読み書きに失敗しました");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("ファイルが使用中です");
    case EXDEV: return QStringLiteral("別のファイルシステムにまたがって置き換えられません");
    case EMFILE:
    case ENFILE: return QStringLiteral("開いているファイルが多すぎます");
    case ENOMEM: return QStringLiteral("メモリが足りません");
    default: break;
    }
    // The number takes the place of %1, so an unlisted error can still be told from others.
    return QStringLiteral("書き込めませんでした（エラー番号 %1）").arg(errorNumber);
}

}  // namespace lumivex::render
