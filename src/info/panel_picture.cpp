#include "info/panel_picture.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include "info/object_panel_text.h"

namespace lumivex {
namespace {

// Larger than any real object picture; a header claiming more is refused
// rather than decoded into gigabytes.
constexpr qint64 kMaxPicturePixels = 10000LL * 10000LL;
constexpr qint64 kMaxCreditBytes = 4096;

}  // namespace

PanelPictureLoad loadPanelPicture(const QString& path, int width, int height)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {std::nullopt, QStringLiteral("画像ファイルがありません: %1").arg(path)};
    if (!info.isFile())
        return {std::nullopt, QStringLiteral("画像ファイルではありません: %1").arg(path)};

    QImageReader reader(path);
    reader.setAutoTransform(false);
    const QSize stated = reader.size();
    if (stated.isValid() && qint64(stated.width()) * stated.height() > kMaxPicturePixels)
        return {std::nullopt, QStringLiteral("画像が大きすぎます (%1x%2): %3")
                                  .arg(stated.width())
                                  .arg(stated.height())
                                  .arg(path)};

    QImage picture = reader.read();
    if (picture.isNull())
        return {std::nullopt, QStringLiteral("画像を読めません (%1): %2").arg(reader.errorString(), path)};
    return {picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), {}};
}

QString creditLineFor(const QString& pictureFolder)
{
    QFile credit(pictureFolder + QStringLiteral("/credit.txt"));
    if (!credit.open(QIODevice::ReadOnly))
        return kDefaultCreditLine;
    const QString firstLine = QString::fromUtf8(credit.read(kMaxCreditBytes)).section(u'\n', 0, 0).trimmed();
    return firstLine.isEmpty() ? kDefaultCreditLine : firstLine;
}

}  // namespace lumivex
