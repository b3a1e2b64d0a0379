/*
 * Prepares the files the benchmarks run on. A folder object owns a temporary directory and fills
 * it with a catalogue and one generated picture as it is constructed, throwing if the directory,
 * catalogue or picture cannot be made. The shared folders are function-local statics built from
 * the bundled text, so a benchmark run pays just for the ones it asks for, and QTemporaryDir
 * removes them when the program ends.
 */
#include "work_folder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <stdexcept>

#include "data/text_file.h"
#include "data/working_folder.h"
#include "synthetic_catalogue.h"

namespace lumivex::bench {
namespace {

constexpr int kPanelPictureSidePx = 170;

void writeFile(const QString& path, const std::string& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
        throw std::runtime_error("cannot write " + path.toStdString());
}

// Smooth shading and fine detail, so that decoding works as on a photograph.
QImage objectPicture(int sidePx)
{
    QImage picture(sidePx, sidePx, QImage::Format_RGB32);
    for (int y = 0; y < sidePx; ++y)
        for (int x = 0; x < sidePx; ++x)
            picture.setPixel(x, y, qRgb((x * 3 + y) % 256, (x * y) % 256, (x ^ y) % 256));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::white);
    // The last two arguments are radii, so a 170-pixel picture gets an ellipse about 57 pixels
    // wide and 42 high.
    painter.drawEllipse(QPointF(sidePx / 2.0, sidePx / 2.0), sidePx / 6.0, sidePx / 8.0);
    return picture;
}

}  // namespace

WorkFolder::WorkFolder(const std::string& catalogueText)
{
    if (!dir_.isValid())
        throw std::runtime_error("cannot make a temporary folder");
    writeFile(QString::fromStdString(cataloguePath()), catalogueText);
    // The picture folder must exist before the picture is saved, since saving does not create it.
    QDir(dir_.path()).mkdir(QString::fromLatin1(data::kPictureFolderName));
    writeObjectPicture(kPanelPictureSidePx);
}

void WorkFolder::writeObjectPicture(int sidePx) const
{
    if (!objectPicture(sidePx).save(
            dir_.filePath(QString::fromLatin1(data::kPictureFolderName) + QStringLiteral("/M042_icon.jpg")),
            "JPG"))
        throw std::runtime_error("cannot write the object picture");
}

std::string WorkFolder::cataloguePath() const
{
    return dir_.filePath(QString::fromLatin1(data::kCatalogueFileName)).toStdString();
}

void WorkFolder::enter() const
{
    // The current folder belongs to the whole process, so relative paths used afterwards resolve
    // here until it is changed again.
    QDir::setCurrent(dir_.path());
}

const std::string& bundledCatalogueText()
{
    // If reading throws, the static stays uninitialised and the next call tries again.
    static const std::string text = [] {
        data::FileRead file = data::readWholeFile(LUMIVEX_RUNTIME_DIR "/Hip.csv");
        if (!file.bytes)
            throw std::runtime_error("cannot read the bundled Hip.csv: " + file.error);
        return std::move(*file.bytes);
    }();
    return text;
}

const WorkFolder& bundledFolder()
{
    static const WorkFolder folder(bundledCatalogueText());
    return folder;
}

const WorkFolder& millionRowFolder()
{
    static const WorkFolder folder(syntheticCatalogueText(bundledCatalogueText(), kMillionRows));
    return folder;
}

const WorkFolder& tenMillionFaintRowFolder()
{
    static const WorkFolder folder(faintPaddedCatalogueText(bundledCatalogueText(), kTenMillionRows));
    return folder;
}

}  // namespace lumivex::bench
