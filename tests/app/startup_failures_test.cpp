#include <gtest/gtest.h>

#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>
#include <functional>
#include <ostream>

#include "support/case_name.h"
#include "support/qt_printers.h"

// The real program started in a folder whose conf.txt or Hip.csv it cannot
// use: one line on stderr names the file and the reason, the exit status is
// 1, and no window is ever shown (the program ends before its event loop).
namespace lumivex::app {
namespace {

const QByteArray kUsableSettings = "tool=\n";
const QByteArray kUsableCatalogue = "HIP,,,,Vmag,RAdeg,DEdeg\n1,,,,0.5,88.79,7.41\n";

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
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
     "conf.txt", "そのようなファイルやフォルダはありません"},
    {"settings_is_a_folder",
     [](const QDir& d) {
         d.mkdir("conf.txt");
         writeFile(d.filePath("Hip.csv"), kUsableCatalogue);
     },
     "conf.txt", "ファイルではなくフォルダです"},
    {"settings_unreadable",
     [](const QDir& d) {
         writeFile(d.filePath("conf.txt"), kUsableSettings);
         std::filesystem::permissions(d.filePath("conf.txt").toStdString(), std::filesystem::perms::none);
         writeFile(d.filePath("Hip.csv"), kUsableCatalogue);
     },
     "conf.txt", "アクセスが許可されていません", true},
    {"settings_not_utf8",
     [](const QDir& d) {
         writeFile(d.filePath("conf.txt"), "tool=openai\nchatkeyword=caf\xE9\n");
         writeFile(d.filePath("Hip.csv"), kUsableCatalogue);
     },
     "conf.txt", "UTF-8"},
    {"catalogue_missing", [](const QDir& d) { writeFile(d.filePath("conf.txt"), kUsableSettings); },
     "Hip.csv", "そのようなファイルやフォルダはありません"},
    {"catalogue_is_a_folder",
     [](const QDir& d) {
         writeFile(d.filePath("conf.txt"), kUsableSettings);
         d.mkdir("Hip.csv");
     },
     "Hip.csv", "ファイルではなくフォルダです"},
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

}  // namespace
}  // namespace lumivex::app
