// Writes a finder chart for every deep-sky object into a picture folder, as
// stand-ins for the photographs a user would otherwise supply, plus the
// credit line the information panel shows under them.
//
//   make_finder_charts <Hip.csv> <output folder>

#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>
#include <QSaveFile>
#include <cstdio>
#include <optional>
#include <string>

#include "data/csv_table.h"
#include "data/sky_tables.h"
#include "data/star_catalogue.h"
#include "data/text_file.h"
#include "finder_chart_painter.h"
#include "finder_symbol.h"

namespace lumivex {
namespace {

constexpr int kJpegQuality = 85;
constexpr const char* kCreditLine = "画像：ヒッパルコス星表から生成した星図";

// Returns the exit status as well as printing, so run() can report and stop in one statement.
int fail(const QString& message)
{
    std::fprintf(stderr, "make_finder_charts: %s\n", message.toUtf8().constData());
    return 1;
}

// Empty when the record yields no plot position, which run() treats as an error and not as a row
// to skip.
std::optional<FinderChartSubject> subjectOf(const data::DeepSkyRecord& record)
{
    const std::optional<data::PlotPosition> position = data::plotPosition(record);
    if (!position)
        return std::nullopt;
    return FinderChartSubject{QString::fromUtf8(record[data::DeepSkyRecord::Designation]), position->raDeg,
                              position->decDeg, symbolForObjectType(record[data::DeepSkyRecord::ObjectType])};
}

// The format is named outright, so the file is a JPEG whatever extension the path has. The error
// text is set only on failure.
bool writeJpeg(const QImage& image, const QString& path, QString& error)
{
    QImageWriter writer(path, "jpeg");
    writer.setQuality(kJpegQuality);
    if (writer.write(image))
        return true;
    error = writer.errorString();
    return false;
}

bool writeCredit(const QString& path, QString& error)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an earlier credit file as it was.
    QSaveFile file(path);
    const QByteArray text = QByteArray(kCreditLine) + '\n';
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

// The catalogue is read and checked before the folder is created, so a bad catalogue leaves the
// output untouched. The credit file comes last, after all charts have succeeded. A failure midway
// leaves the charts already written in place.
int run(const std::string& cataloguePath, const QString& outputFolder)
{
    const data::FileRead read = data::readWholeFile(cataloguePath);
    if (!read.bytes)
        return fail(QStringLiteral("cannot read the star catalogue %1: %2")
                        .arg(QString::fromStdString(cataloguePath), QString::fromStdString(read.error)));
    const data::StarCatalogue catalogue(data::CsvTable::parse(*read.bytes));
    if (catalogue.stars().empty())
        return fail(
            QStringLiteral("the star catalogue %1 holds no star with a magnitude, RA and Dec in fields 4-6")
                .arg(QString::fromStdString(cataloguePath)));
    // Unreadable rows only cause a warning; the charts are drawn from the stars that remain.
    if (catalogue.malformedRows() > 0)
        std::fprintf(
            stderr,
            "make_finder_charts: warning: catalogue rows skipped as unreadable: %d, the first at line %ld\n",
            catalogue.malformedRows(), catalogue.firstMalformedLine());

    // mkpath also creates missing parents and succeeds when the folder already exists.
    if (!QDir().mkpath(outputFolder))
        return fail(QStringLiteral("cannot create the output folder %1").arg(outputFolder));
    const QDir folder(outputFolder);

    const auto records = data::ngcTable();
    int written = 0;
    // Row 0 is passed over, so a table of n rows gives n - 1 charts.
    for (std::size_t row = 1; row < records.size(); ++row) {
        const data::DeepSkyRecord& record = records[row];
        const auto subject = subjectOf(record);
        if (!subject)
            return fail(QStringLiteral("object %1 has no usable plot position")
                            .arg(QString::fromUtf8(record[data::DeepSkyRecord::Designation])));
        const QString path = folder.filePath(QString::fromUtf8(record[data::DeepSkyRecord::PictureFile]));
        QString error;
        if (!writeJpeg(paintFinderChart(*subject, catalogue.stars()), path, error))
            return fail(QStringLiteral("cannot write %1: %2").arg(path, error));
        ++written;
    }

    const QString creditPath = folder.filePath(QStringLiteral("credit.txt"));
    QString error;
    if (!writeCredit(creditPath, error))
        return fail(QStringLiteral("cannot write %1: %2").arg(creditPath, error));

    std::printf("make_finder_charts: wrote %d charts and credit.txt to %s\n", written,
                outputFolder.toUtf8().constData());
    return 0;
}

}  // namespace
}  // namespace lumivex

int main(int argc, char** argv)
{
    // Drawing needs no screen; this also lets the tool run in a build without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform is chosen in this constructor, so the variable must be set before it. It takes
    // argc by reference and removes the options Qt recognises, so the count below sees only the
    // tool's own arguments.
    QGuiApplication app(argc, argv);

    if (argc != 3) {
        std::fprintf(stderr, "usage: make_finder_charts <Hip.csv> <output folder>\n");
        // Wrong usage exits with 2, which sets it apart from the 1 of a failed run.
        return 2;
    }
    return lumivex::run(argv[1], QString::fromLocal8Bit(argv[2]));
}
