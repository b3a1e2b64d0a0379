#include "render/atomic_output.h"

#include <QFileInfo>

namespace lumivex::render {
namespace {

// Qt's own error texts are English; the user reads Japanese.
QString reasonFor(const QSaveFile& file)
{
    const QFileInfo target(file.fileName());
    const QFileInfo folder(target.absolutePath());
    if (!folder.exists())
        return QStringLiteral("フォルダ %1 がありません").arg(folder.filePath());
    if (!folder.isDir())
        return QStringLiteral("%1 はフォルダではありません").arg(folder.filePath());
    if (target.isDir())
        return QStringLiteral("同じ名前のフォルダがあります");
    switch (file.error()) {
    case QFileDevice::PermissionsError: return QStringLiteral("書き込む権限がありません");
    case QFileDevice::WriteError:
        return QStringLiteral("書き込み中に失敗しました（ディスクの空きを確認してください）");
    case QFileDevice::RenameError: return QStringLiteral("書き終えたファイルを置けませんでした");
    default: break;
    }
    if (!folder.isWritable())
        return QStringLiteral("フォルダ %1 に書き込む権限がありません").arg(folder.filePath());
    return QStringLiteral("書き込めませんでした");
}

}  // namespace

QString writeFileWhole(const QString& path, const std::function<bool(QIODevice&)>& write)
{
    QSaveFile file(path);
    const QString failure = QStringLiteral("%1 に書き込めません: %2");
    if (!file.open(QIODevice::WriteOnly))
        return failure.arg(path, reasonFor(file));
    if (!write(file)) {
        file.cancelWriting();
        const QString reason = reasonFor(file);
        return failure.arg(path, reason);
    }
    if (!file.commit())
        return failure.arg(path, reasonFor(file));
    return {};
}

}  // namespace lumivex::render
