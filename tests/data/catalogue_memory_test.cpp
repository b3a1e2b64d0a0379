#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

// Loading a big catalogue needs memory in proportion to its size: the star
// array and one block of the file, never the whole file as well.
// 20 MB by default; LUMIVEX_FULL_SIZE_TESTS=1 makes it 200 MB.
namespace lumivex::data {
namespace {

// 24 bytes of stars for each row of about 35 bytes, with room for the
// allocator and sanitizer overheads; holding the whole file as well exceeds it.
constexpr double kAllowedMultipleOfFileSize = 1.5;

qint64 catalogueBytes()
{
    return qEnvironmentVariableIntValue("LUMIVEX_FULL_SIZE_TESTS") == 1 ? 200LL * 1000 * 1000
                                                                        : 20LL * 1000 * 1000;
}

// Rows like the real catalogue's, until the file has `size` bytes; returns the row count.
qint64 writeCatalogue(const QString& path, qint64 size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return -1;
    QByteArray chunk;
    qint64 written = 0;
    qint64 rows = 0;
    file.write("HIP,,,,Vmag,RAdeg,DEdeg\n");
    while (written < size) {
        chunk.clear();
        for (int i = 0; i < 10'000 && written + chunk.size() < size; ++i, ++rows) {
            const qint64 hip = rows + 1;
            chunk += QByteArray::number(hip) + ",,,," + QByteArray::number(1.0 + hip % 850 / 100.0, 'f', 2) +
                     ',' + QByteArray::number(hip % 360'000 / 1000.0, 'f', 4) + ',' +
                     QByteArray::number(hip % 180'000 / 1000.0 - 90.0, 'f', 4) + '\n';
        }
        written += file.write(chunk);
    }
    return rows;
}

TEST(CatalogueMemoryTest, PeakMemoryStaysWithinABoundedMultipleOfTheFileSize)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Hip.csv"));
    const qint64 rows = writeCatalogue(path, catalogueBytes());
    ASSERT_GT(rows, 0);
    const qint64 fileBytes = QFile(path).size();

    QProcess probe;
    probe.start(QStringLiteral(LUMIVEX_CATALOGUE_PROBE_PATH), {path});
    ASSERT_TRUE(probe.waitForFinished(600'000)) << "the probe did not finish";
    ASSERT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();

    QTextStream report(probe.readAllStandardOutput());
    qint64 beforeKb = 0;
    qint64 peakKb = 0;
    qint64 stars = 0;
    report >> beforeKb >> peakKb >> stars;
    EXPECT_EQ(stars, rows);
    const double multiple = static_cast<double>((peakKb - beforeKb) * 1024) / static_cast<double>(fileBytes);
    RecordProperty("peak_memory_per_file_byte", QByteArray::number(multiple, 'f', 2).toStdString());
    EXPECT_LE(multiple, kAllowedMultipleOfFileSize)
        << "loading " << fileBytes << " bytes raised the peak from " << beforeKb << " KB to " << peakKb
        << " KB";
}

}  // namespace
}  // namespace lumivex::data
