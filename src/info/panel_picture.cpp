#include "info/panel_picture.h"

#include <algorithm>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include "data/text_file.h"
#include "info/safe_text.h"

namespace lumivex::info {
namespace {

// The credit line under a picture when the picture folder names none.
const QString kDefaultCreditLine = QStringLiteral("出典：国立天文台");

// Larger than any real object picture; a header claiming more is refused
// rather than decoded into gigabytes.
constexpr qint64 kMaxPicturePixels = 10000LL * 10000LL;
constexpr std::size_t kMaxPictureFileBytes = 64LL * 1024 * 1024;
constexpr std::size_t kMaxCreditBytes = 4096;
constexpr qsizetype kMaxCreditChars = 200;
constexpr qint64 kDecodedBytesPerPixel = 4;

// What Qt will decode at most (its allocation limit), and never more than ours.
qint64 maxDecodablePixels()
{
    const qint64 limitMb = QImageReader::allocationLimit();
    if (limitMb <= 0)
        return kMaxPicturePixels;
    return std::min(kMaxPicturePixels, limitMb * 1024 * 1024 / kDecodedBytesPerPixel);
}

// A JPEG file ends its last scan with the end-of-image marker; without it the
// decoder would make up the missing rows and show a grey picture.
bool hasEndOfImage(const QByteArray& jpeg)
{
    const qsizetype lastScan = jpeg.lastIndexOf(QByteArrayView("\xFF\xDA"));
    return lastScan < 0 || jpeg.indexOf(QByteArrayView("\xFF\xD9"), lastScan) >= 0;
}

PanelPictureLoad refused(const QString& reason, const QString& path)
{
    return {std::nullopt, reason + QStringLiteral(": ") + path};
}

}  // namespace

PanelPictureLoad loadPanelPicture(const QString& path, int width, int height)
{
    const QFileInfo info(path);
    const QFileInfo folder(info.absolutePath());
    if (folder.exists() && !folder.isDir())
        return refused(QStringLiteral("画像フォルダ %1 がフォルダではありません")
                           .arg(QDir::toNativeSeparators(folder.filePath())),
                       path);
    if (!info.exists())
        return refused(QStringLiteral("画像ファイルがありません"), path);
    if (!info.isFile())
        return refused(QStringLiteral("画像ファイルではありません"), path);
    if (info.size() > qint64(kMaxPictureFileBytes))
        return refused(QStringLiteral("画像ファイルが大きすぎます (%1 バイト)").arg(info.size()), path);

    // Checked again and read without blocking: a named pipe here must not stop the window.
    const data::FileRead file =
        data::readRegularFile(QFile::encodeName(path).toStdString(), kMaxPictureFileBytes);
    if (!file.bytes)
        return refused(
            QStringLiteral("画像ファイルを読めません (%1)").arg(QString::fromStdString(file.error)), path);
    const QByteArray bytes = QByteArray::fromStdString(*file.bytes);
    if (bytes.isEmpty())
        return refused(QStringLiteral("画像ファイルが空です"), path);
    if (!bytes.startsWith(QByteArrayView("\xFF\xD8\xFF")))
        return refused(QStringLiteral("JPEG 画像ではありません"), path);
    if (!hasEndOfImage(bytes))
        return refused(QStringLiteral("JPEG 画像が途中で切れています"), path);

    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(false);
    const QSize stated = reader.size();
    if (stated.isValid() && qint64(stated.width()) * stated.height() > maxDecodablePixels())
        return refused(QStringLiteral("画像が大きすぎます (%1x%2)").arg(stated.width()).arg(stated.height()),
                       path);

    QImage picture = reader.read();
    if (picture.isNull())
        return refused(QStringLiteral("画像を読めません (%1)").arg(reader.errorString()), path);
    return {picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), {}};
}

QString creditLineFor(const QString& pictureFolder)
{
    const data::FileRead credit =
        data::readRegularFile(QFile::encodeName(pictureFolder + QStringLiteral("/credit.txt")).toStdString(),
                              kMaxCreditBytes, data::OverLimit::KeepTheStart);
    if (!credit.bytes)
        return kDefaultCreditLine;
    const QString firstLine =
        consoleSafeText(QString::fromStdString(*credit.bytes).section(u'\n', 0, 0), kMaxCreditChars)
            .trimmed();
    return firstLine.isEmpty() ? kDefaultCreditLine : firstLine;
}

}  // namespace lumivex::info
