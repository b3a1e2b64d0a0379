#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <memory>
#include <vector>

#include "charts/chart_choice.h"
#include "render/atlas.h"
#include "render/chart_by_name.h"
#include "render/chart_export.h"
#include "render/folder_snapshot.h"
#include "render/render_fixtures.h"
#include "render/small_file_system.h"
#include "support/case_name.h"

namespace lumivex::render {
namespace {

using testing::bundledChartInputs;
using testing::folderSnapshot;

constexpr const char* kDiskFull = "ディスクの空きが足りません";
constexpr const char* kNoPermission = "権限がありません";
constexpr const char* kReadOnlyFileSystem = "読み取り専用のファイルシステム";
constexpr const char* kNameTooLong = "ファイル名が長すぎます";
constexpr const char* kTooLarge = "ファイルが大きすぎます";

// The exports that write a file: one chart in each format, and the atlas.
struct Export {
    const char* name;
    const char* fileName;
};

constexpr Export kExports[] = {
    {"Pdf", "chart.pdf"}, {"Svg", "chart.svg"}, {"Png", "chart.png"}, {"Atlas", "atlas.pdf"}};

ExportOutcome runExport(const Export& e, const QString& path)
{
    if (QString::fromUtf8(e.name) == QStringLiteral("Atlas"))
        return writeAtlas(path, bundledChartInputs());
    return exportChart(path, *chartForName("Orion").chart, bundledChartInputs());
}

// The kernel refuses every byte past limitBytes of any file the process
// writes (RLIMIT_FSIZE), with EFBIG rather than the signal that would end
// the test: a write that fails part way, injected below the program.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limitBytes)
    {
        previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        const rlimit limited{limitBytes, previous_.rlim_max};
        set_ = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousSignal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool set() const { return set_; }

private:
    rlimit previous_{};
    void (*previousSignal_)(int) = nullptr;
    bool set_ = false;
};

class FailedWrites : public ::testing::TestWithParam<Export> {};

TEST_P(FailedWrites, PartWayLeaveTheGoodOldFileAndSayWhy)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QString::fromUtf8(GetParam().fileName));
    const QByteArray good = testing::goodOldBytes(20000);
    ASSERT_TRUE(testing::writeBytes(path, good));
    ExportOutcome outcome;
    {
        // Every export here is larger than this; the limit is on what is written, not on the old file.
        const FileSizeLimit limit(32 * 1024);
        ASSERT_TRUE(limit.set());
        outcome = runExport(GetParam(), path);
    }
    EXPECT_FALSE(outcome.written);
    EXPECT_TRUE(outcome.error.contains(QString::fromUtf8(kTooLarge))) << outcome.error.toStdString();
    EXPECT_EQ(testing::readBytes(path), good);
    EXPECT_EQ(testing::entriesOf(folder.path()), QStringList{QString::fromUtf8(GetParam().fileName)});
}

// On a real file system with too little room left for the export.
TEST_P(FailedWrites, OnAFullDiskLeaveTheGoodOldFileAndSaySo)
{
    // 1 MiB with 960 KiB taken leaves 64 KiB: less than the smallest export (a chart as PDF, ~80 KB).
    testing::SmallFileSystem disk(1024);
    if (!disk.skipReason().isEmpty())
        GTEST_SKIP() << disk.skipReason().toStdString();
    const QString path = disk.filePath(QString::fromUtf8(GetParam().fileName));
    const QByteArray good = testing::goodOldBytes(960 * 1024);
    ASSERT_TRUE(testing::writeBytes(path, good));

    const ExportOutcome outcome = runExport(GetParam(), path);
    EXPECT_FALSE(outcome.written);
    EXPECT_TRUE(outcome.error.contains(QString::fromUtf8(kDiskFull))) << outcome.error.toStdString();
    EXPECT_EQ(testing::readBytes(path), good);
    EXPECT_EQ(testing::entriesOf(disk.path()), QStringList{QString::fromUtf8(GetParam().fileName)});
}

INSTANTIATE_TEST_SUITE_P(Exports, FailedWrites, ::testing::ValuesIn(kExports), lumivex::testing::CaseName{});

// Why a write cannot happen, made real; the message must name that cause
// and no other.
struct Scene {
    QTemporaryDir folder;
    std::unique_ptr<testing::SmallFileSystem> disk;
    std::vector<std::unique_ptr<testing::ImmutableWhileAlive>> frozen;
    QString target;
    QString watched;  // the folder that must be left as it was
};

struct CauseCase {
    const char* name;
    QString (*prepare)(Scene&);  // empty when ready, else why the machine cannot
    const char* reason;
};

bool isRoot()
{
    return ::geteuid() == 0;
}

// Root writes whatever the permission bits say; the immutable attribute stops root too.
QString makeReadOnly(Scene& scene, const QString& path, mode_t bits)
{
    if (!isRoot())
        return ::chmod(QFile::encodeName(path).constData(), bits) == 0 ? QString()
                                                                       : QStringLiteral("chmod failed");
    scene.frozen.push_back(std::make_unique<testing::ImmutableWhileAlive>(path));
    return scene.frozen.back()->failure();
}

QString readOnlyFile(Scene& scene)
{
    scene.watched = scene.folder.path();
    scene.target = scene.folder.filePath(QStringLiteral("chart.pdf"));
    if (!testing::writeBytes(scene.target, testing::goodOldBytes(4000)))
        return QStringLiteral("cannot write the old file");
    return makeReadOnly(scene, scene.target, 0444);
}

QString readOnlyFolder(Scene& scene)
{
    scene.watched = scene.folder.filePath(QStringLiteral("kept"));
    scene.target = scene.watched + QStringLiteral("/chart.svg");
    if (!QDir(scene.folder.path()).mkdir(QStringLiteral("kept")))
        return QStringLiteral("mkdir failed");
    return makeReadOnly(scene, scene.watched, 0555);
}

QString smallDisk(Scene& scene, int sizeKiB, int takenKiB)
{
    scene.disk = std::make_unique<testing::SmallFileSystem>(sizeKiB);
    if (!scene.disk->skipReason().isEmpty())
        return scene.disk->skipReason();
    scene.watched = scene.disk->path();
    scene.target = scene.disk->filePath(QStringLiteral("chart.png"));
    return testing::writeBytes(scene.target, testing::goodOldBytes(takenKiB * 1024))
               ? QString()
               : QStringLiteral("cannot write the old file");
}

QString readOnlyFileSystem(Scene& scene)
{
    if (const QString skip = smallDisk(scene, 1024, 4); !skip.isEmpty())
        return skip;
    return scene.disk->remountReadOnly() ? QString() : QStringLiteral("cannot remount read-only");
}

QString fullDisk(Scene& scene)
{
    return smallDisk(scene, 1024, 960);
}

QString nameTooLong(Scene& scene)
{
    scene.watched = scene.folder.path();
    // 85 kanji of three bytes each and ".pdf": 259 bytes, over the 255 a name may have.
    scene.target = scene.folder.filePath(QString(85, QChar(0x661F)) + QStringLiteral(".pdf"));
    return {};
}

class WriteCauses : public ::testing::TestWithParam<CauseCase> {};

TEST_P(WriteCauses, AreNamedForWhatTheyAre)
{
    Scene scene;
    if (const QString skip = GetParam().prepare(scene); !skip.isEmpty())
        GTEST_SKIP() << skip.toStdString();
    const QStringList before = folderSnapshot(scene.watched);

    const ExportOutcome outcome =
        exportChart(scene.target, charts::ChartChoice::overview(), bundledChartInputs());
    EXPECT_FALSE(outcome.written);
    const QString own = QString::fromUtf8(GetParam().reason);
    EXPECT_TRUE(outcome.error.contains(own)) << outcome.error.toStdString();
    for (const char* other : {kDiskFull, kNoPermission, kReadOnlyFileSystem, kNameTooLong}) {
        if (QString::fromUtf8(other) != own) {
            EXPECT_FALSE(outcome.error.contains(QString::fromUtf8(other))) << outcome.error.toStdString();
        }
    }
    EXPECT_EQ(folderSnapshot(scene.watched), before);
}

INSTANTIATE_TEST_SUITE_P(Causes, WriteCauses,
                         ::testing::Values(CauseCase{"ReadOnlyFile", readOnlyFile, kNoPermission},
                                           CauseCase{"ReadOnlyFolder", readOnlyFolder, kNoPermission},
                                           CauseCase{"ReadOnlyFileSystem", readOnlyFileSystem,
                                                     kReadOnlyFileSystem},
                                           CauseCase{"NameTooLong", nameTooLong, kNameTooLong},
                                           CauseCase{"DiskFull", fullDisk, kDiskFull}),
                         lumivex::testing::CaseName{});

}  // namespace
}  // namespace lumivex::render
