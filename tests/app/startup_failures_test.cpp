#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>
#include <functional>
#include <ostream>

#include "support/case_name.h"
#include "support/console_safe.h"
#include "support/qt_printers.h"

// The real program started in a folder whose conf.txt, Hip.csv or .env it cannot
// use: one line on stderr names the file and the reason, the exit status is
// 1, and no window is ever shown (the program ends before its event loop).
namespace lumivex::app {
namespace {

constexpr rlim_t kChildAddressSpaceBytes = 3ULL << 30;
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
constexpr bool kAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool kAddressSanitizer = false;
#endif

const QByteArray kUsableSettings = "tool=\n";
const QByteArray kUsableCatalogue = "HIP,,,,Vmag,RAdeg,DEdeg\n1,,,,0.5,88.79,7.41\n";

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

void makePipe(const QString& path)
{
    ::mkfifo(QFile::encodeName(path).constData(), 0600);
}

// A file of that size whose bytes are never written: quick to make, and
// reading it would still cost its full size.
void writeSparse(const QString& path, qint64 size)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.resize(size);
}

struct StartupCase {
    const char* name;
    std::function<void(const QDir& folder)> prepare;
    const char* file;    // the file the message names
    const char* reason;  // a part of the reason
    bool needsOrdinaryUser = false;
};

void PrintTo(const StartupCase& c, std::ostream* out)
{
    *out << c.name;
}

const StartupCase startupCases[] = {
    {"settings_missing", [](const QDir& d) { writeFile(d.filePath("Hip.csv"), kUsableCatalogue); },
     "conf.txt", "ファイルがありません"},
    {"settings_is_a_folder",
     [](const QDir& d) {
         d.mkdir("conf.txt");
         writeFile(d.filePath("Hip.csv"), kUsableCatalogue);
     },
     "conf.txt", "フォルダ"},
    {"settings_unreadable",
     [](const QDir& d) {
         writeFile(d.filePath("conf.txt"), kUsableSettings);
         std::filesystem::permissions(d.filePath("conf.txt").toStdString(), std::filesystem::perms::none);
         writeFile(d.filePath("Hip.csv"), kUsableCatalogue);
     },
     "conf.txt", "許可されていません", true},
    {"settings_not_utf8",
     [](const QDir& d) {
         writeFile(d.filePath("conf.txt"), "tool=openai\nchatkeyword=caf\xE9\n");
         writeFile(d.filePath("Hip.csv"), kUsableCatalogue);
     },
     "conf.txt", "UTF-8"},
    {"catalogue_missing", [](const QDir& d) { writeFile(d.filePath("conf.txt"), kUsableSettings); },
     "Hip.csv", "ファイルがありません"},
    {"catalogue_is_a_folder",
     [](const QDir& d) {
         writeFile(d.filePath("conf.txt"), kUsableSettings);
         d.mkdir("Hip.csv");
     },
     "Hip.csv", "フォルダ"},
    // Each of these once blocked start-up for good or read until memory ran out.
    {"settings_is_a_named_pipe",
     [](const QDir& d) {
         makePipe(d.filePath("conf.txt"));
         writeFile(d.filePath("Hip.csv"), kUsableCatalogue);
     },
     "conf.txt", "名前付きパイプ"},
    {"settings_links_to_dev_zero",
     [](const QDir& d) {
         QFile::link("/dev/zero", d.filePath("conf.txt"));
         writeFile(d.filePath("Hip.csv"), kUsableCatalogue);
     },
     "conf.txt", "デバイス"},
    {"settings_over_1_mib",
     [](const QDir& d) {
         writeSparse(d.filePath("conf.txt"), 1024 * 1024 + 1);
         writeFile(d.filePath("Hip.csv"), kUsableCatalogue);
     },
     "conf.txt", "大きすぎます (上限 1048576 バイト)"},
    {"catalogue_is_a_named_pipe",
     [](const QDir& d) {
         writeFile(d.filePath("conf.txt"), kUsableSettings);
         makePipe(d.filePath("Hip.csv"));
     },
     "Hip.csv", "名前付きパイプ"},
    {"catalogue_links_to_dev_zero",
     [](const QDir& d) {
         writeFile(d.filePath("conf.txt"), kUsableSettings);
         QFile::link("/dev/zero", d.filePath("Hip.csv"));
     },
     "Hip.csv", "デバイス"},
    {"catalogue_of_4_gib",
     [](const QDir& d) {
         writeFile(d.filePath("conf.txt"), kUsableSettings);
         writeSparse(d.filePath("Hip.csv"), 4LL << 30);
     },
     "Hip.csv", "大きすぎます (上限 4294967294 バイト)"},
    {"dotenv_is_a_named_pipe",
     [](const QDir& d) {
         writeFile(d.filePath("conf.txt"), kUsableSettings);
         writeFile(d.filePath("Hip.csv"), kUsableCatalogue);
         makePipe(d.filePath(".env"));
     },
     ".env", "名前付きパイプ"},
    {"dotenv_links_to_dev_zero",
     [](const QDir& d) {
         writeFile(d.filePath("conf.txt"), kUsableSettings);
         writeFile(d.filePath("Hip.csv"), kUsableCatalogue);
         QFile::link("/dev/zero", d.filePath(".env"));
     },
     ".env", "デバイス"},
    {"dotenv_over_1_mib",
     [](const QDir& d) {
         writeFile(d.filePath("conf.txt"), kUsableSettings);
         writeFile(d.filePath("Hip.csv"), kUsableCatalogue);
         writeSparse(d.filePath(".env"), 1024 * 1024 + 1);
     },
     ".env", "大きすぎます (上限 1048576 バイト)"},
};

class StartupFailureTest : public ::testing::TestWithParam<StartupCase> {};

TEST_P(StartupFailureTest, OneStderrLineNamesTheFileAndTheProgramEndsWithStatusOne)
{
    const StartupCase& c = GetParam();
    if (c.needsOrdinaryUser && ::geteuid() == 0)
        GTEST_SKIP() << "the superuser may read any file";
    QTemporaryDir folder;
    QTemporaryDir runtimeDir;  // Qt's own warning about a missing XDG_RUNTIME_DIR is not ours
    ASSERT_TRUE(folder.isValid() && runtimeDir.isValid());
    c.prepare(QDir(folder.path()));

    QProcess viewer;
    viewer.setWorkingDirectory(folder.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir.path());
    viewer.setProcessEnvironment(environment);
    // A program that read /dev/zero or a 4 GiB file would fail here at once
    // rather than take the machine's memory; sanitizers reserve far more
    // address space than this, so their builds go without.
    if (!kAddressSanitizer) {
        viewer.setChildProcessModifier([] {
            const rlimit limit{kChildAddressSpaceBytes, kChildAddressSpaceBytes};
            ::setrlimit(RLIMIT_AS, &limit);
        });
    }
    viewer.start(QStringLiteral(LUMIVEX_VIEWER_PATH), {});
    // Generous: only a program that wrongly opened its window would take long.
    ASSERT_TRUE(viewer.waitForFinished(120'000)) << "the program kept running";

    EXPECT_EQ(viewer.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(viewer.exitCode(), 1);
    const QString err = QString::fromUtf8(viewer.readAllStandardError());
    const QStringList lines = err.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1) << err.toStdString();
    EXPECT_TRUE(lines[0].contains(QString::fromUtf8(c.file))) << err.toStdString();
    EXPECT_TRUE(lines[0].contains(QString::fromUtf8(c.reason))) << err.toStdString();
    EXPECT_TRUE(viewer.readAllStandardOutput().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Files, StartupFailureTest, ::testing::ValuesIn(startupCases), testing::CaseName());

// Usable files but nowhere to show the window: one Japanese line and status
// 1, where Qt alone prints English and aborts (status 134, a core dump).
TEST(StartupWithoutDisplay, OneLineAndStatusOneInsteadOfAnAbort)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    writeFile(QDir(folder.path()).filePath("conf.txt"), kUsableSettings);
    writeFile(QDir(folder.path()).filePath("Hip.csv"), kUsableCatalogue);

    QProcess viewer;
    viewer.setWorkingDirectory(folder.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    viewer.setProcessEnvironment(environment);
    viewer.start(QStringLiteral(LUMIVEX_VIEWER_PATH), {});
    ASSERT_TRUE(viewer.waitForFinished(60'000)) << "the program kept running";

    EXPECT_EQ(viewer.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(viewer.exitCode(), 1);
    const QString err = QString::fromUtf8(viewer.readAllStandardError());
    const QStringList lines = err.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1) << err.toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("lumivexmenu: ウィンドウを開けません")))
        << err.toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("DISPLAY"))) << err.toStdString();
    EXPECT_TRUE(viewer.readAllStandardOutput().isEmpty());
}

}  // namespace
}  // namespace lumivex::app

namespace lumivex::app {
namespace {

// conf.txt values the window cannot use are echoed on the console, one line
// each, cleaned and capped: escape sequences, a title change with the bell,
// a right-to-left override, a NUL, a place of nearly a megabyte.
TEST(StartupWithHostileSettings, EveryEchoedValueIsCleanedAndCapped)
{
    QTemporaryDir folder;
    QTemporaryDir runtimeDir;
    ASSERT_TRUE(folder.isValid() && runtimeDir.isValid());
    QByteArray settings =
        "tool=\n"
        "timezone=Asia/Tokyo\x1b[31m\n"
        "latitude=\x1b]0;T\x07\xe2\x80\xae"
        "35\n"
        "longitude=139\n";
    settings += QByteArray("sky=no", 6) + '\0' + QByteArray("w\n");
    settings += "place=" + QByteArray(1000 * 1000, 'p') + "\n";
    writeFile(QDir(folder.path()).filePath("conf.txt"), settings);
    writeFile(QDir(folder.path()).filePath("Hip.csv"), kUsableCatalogue);

    QProcess viewer;
    viewer.setWorkingDirectory(folder.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir.path());
    environment.insert(QStringLiteral("LUMIVEX_EXIT_AFTER_FIRST_PAINT"), QStringLiteral("1"));
    viewer.setProcessEnvironment(environment);
    viewer.start(QStringLiteral(LUMIVEX_VIEWER_PATH), {});
    ASSERT_TRUE(viewer.waitForFinished(120'000)) << "the program kept running";
    EXPECT_EQ(viewer.exitStatus(), QProcess::NormalExit);

    const QString out = QString::fromUtf8(viewer.readAllStandardOutput());
    const QStringList lines = out.split(u'\n', Qt::SkipEmptyParts);
    int echoed = 0;
    for (const QString& line : lines) {
        EXPECT_TRUE(lumivex::testing::isConsoleSafe(line));
        EXPECT_LT(line.size(), 300) << line.left(300).toStdString();
        echoed += line.startsWith(QStringLiteral("conf.txt の ")) ? 1 : 0;
    }
    // timezone, latitude (the position falls back whole), sky and place.
    EXPECT_EQ(echoed, 4) << out.left(2000).toStdString();
}

}  // namespace
}  // namespace lumivex::app
