/*
 * Builds picture folders that are broken in one known way each, for tests of a picture loader.
 * placeIn() clears the folder path and then runs the case's make function, which writes its bytes
 * through writePicture() or shapes the file system directly. Several cases start from a real JPEG
 * made by jpegBytes() and spoil a single property, so that the expected complaint has one cause.
 */
#include "support/bad_pictures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>

namespace lumivex::testing {

namespace {

QString pictureFolder(const QString& root)
{
    return root + QStringLiteral("/MessierImage");
}

void writePicture(const QString& root, const QString& name, const QByteArray& bytes)
{
    QDir(root).mkpath(QStringLiteral("MessierImage"));
    QFile file(pictureFolder(root) + u'/' + name);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

QByteArray pngBytes()
{
    QImage picture(30, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// Start of image, a marker-free body, end of image: JPEG on the outside only.
QByteArray scrambledJpeg()
{
    QByteArray bytes("\xFF\xD8\xFF\xE0", 4);
    // Read as a segment length, the first two body bytes give 0x5A5A = 23130, far more than the
    // 512 bytes that follow.
    bytes += QByteArray(512, '\x5A');
    bytes += QByteArray("\xFF\xD9", 2);
    return bytes;
}

}  // namespace

void BadPicture::placeIn(const QString& root, const QString& pictureName) const
{
    // Both removals are needed: the first clears a folder, the second the plain file that the
    // picture_folder_is_a_file case leaves at the same path. Whichever does not apply has no
    // effect.
    QDir(pictureFolder(root)).removeRecursively();
    QFile::remove(pictureFolder(root));
    make(root, pictureName);
}

QByteArray jpegBytes(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    // Varying pixels give the encoder more to store than a flat colour would. The remainders keep
    // each channel within a byte, for example x = 40 gives red 280 % 256 = 24.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb(x * 7 % 256, y * 5 % 256, (x * y) % 256));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG");
    return bytes;
}

QByteArray withStatedSize(QByteArray jpeg, int width, int height)
{
    // Walk the marker segments to the baseline frame header (SOF0).
    qsizetype at = 2;
    // Starts after the two-byte start-of-image marker. The bound keeps at + 8, the last byte
    // touched below, inside the array, and the casts matter because a signed char holding 0xFF
    // would compare as -1.
    while (at + 9 < jpeg.size() && static_cast<unsigned char>(jpeg[at]) == 0xFF) {
        const auto marker = static_cast<unsigned char>(jpeg[at + 1]);
        const int length =
            (static_cast<unsigned char>(jpeg[at + 2]) << 8) | static_cast<unsigned char>(jpeg[at + 3]);
        if (marker == 0xC0) {
            // Height comes before width in the frame header, each as two bytes with the high one
            // first: 60000 is stored as 0xEA, 0x60. Values must fit in 16 bits.
            jpeg[at + 5] = static_cast<char>(height >> 8);
            jpeg[at + 6] = static_cast<char>(height & 0xFF);
            jpeg[at + 7] = static_cast<char>(width >> 8);
            jpeg[at + 8] = static_cast<char>(width & 0xFF);
            return jpeg;
        }
        // The stated length counts its own two bytes but not the two marker bytes, hence the extra
        // 2.
        at += 2 + length;
    }
    // Without a baseline frame header, as in a progressive JPEG, the result is empty rather than
    // the unchanged picture.
    return {};
}

const std::vector<BadPicture>& badPictures()
{
    static const std::vector<BadPicture> cases = {
        {"missing",
         [](const QString& root, const QString&) { QDir(root).mkpath(QStringLiteral("MessierImage")); },
         "画像ファイルがありません"},
        {"zero_bytes", [](const QString& root, const QString& name) { writePicture(root, name, {}); },
         "画像ファイルが空です"},
        {"truncated_jpeg",
         [](const QString& root, const QString& name) {
             const QByteArray whole = jpegBytes(120, 90);
             // Keeps the first 60 percent, so the header is intact but the end-of-image marker is
             // lost.
             writePicture(root, name, whole.left(whole.size() * 6 / 10));
         },
         "JPEG 画像が途中で切れています"},
        {"png_named_jpg",
         [](const QString& root, const QString& name) { writePicture(root, name, pngBytes()); },
         "JPEG 画像ではありません"},
        {"text_named_jpg",
         [](const QString& root, const QString& name) { writePicture(root, name, "not a picture\n"); },
         "JPEG 画像ではありません"},
        {"scrambled_jpeg",
         [](const QString& root, const QString& name) { writePicture(root, name, scrambledJpeg()); },
         "画像を読めません"},
        {"header_claims_60000_square",
         [](const QString& root, const QString& name) {
             writePicture(root, name, withStatedSize(jpegBytes(64, 64), 60000, 60000));
         },
         "画像が大きすぎます (60000x60000)"},
        {"file_over_64_mb",
         [](const QString& root, const QString& name) {
             writePicture(root, name, jpegBytes(16, 16));
             // The file still begins with a valid 16x16 JPEG; only its length, 68157440 bytes, is
             // out of bounds.
             QFile(pictureFolder(root) + u'/' + name).resize(65LL * 1024 * 1024);  // sparse: quick
         },
         "画像ファイルが大きすぎます"},
        {"picture_is_a_folder",
         [](const QString& root, const QString& name) {
             QDir(root).mkpath(QStringLiteral("MessierImage/") + name);
         },
         "画像ファイルではありません"},
        {"picture_folder_is_a_file",
         [](const QString& root, const QString&) {
             // Opening creates a plain file at the folder's path, which works only once placeIn()
             // has removed the folder; root itself must already exist.
             QFile file(pictureFolder(root));
             if (file.open(QIODevice::WriteOnly))
                 file.write("pictures\n");
         },
         "がフォルダではありません"},
    };
    return cases;
}

}  // namespace lumivex::testing
