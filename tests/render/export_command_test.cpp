/*
 * Starts the viewer program as a child process and judges it by its exit code, its standard error
 * and what it leaves in the output folder. The expected codes are 0 for a written file, 1 when a
 * well-formed command can't be carried out and 2 when the command line itself is refused. The
 * fixture prepares a fresh working folder for each test, and the parameterised fixtures derived
 * from it add tables of cases. Arguments in those tables hold placeholders, FILE or OUT/, that are
 * replaced by real paths just before the run, since the temporary folder's name isn't known
 * earlier.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include "render/folder_snapshot.h"
#include "render/render_fixtures.h"
#include "render/small_file_system.h"
#include "support/case_name.h"
#include "support/console_safe.h"

namespace lumivex::render {
namespace {

struct ProgramRun {
    // Stays -1 when the program doesn't start, runs too long or crashes. The tests expect 0, 1 or
    // 2, so such a run can't pass as a proper exit.
    int exitCode = -1;
    QString stdErr;
};

// The real program, in a folder holding a copy of the bundled catalogue and
// nothing else (no conf.txt), with no display and no platform chosen.
class ExportCommandLine : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so no test goes on without the
    // catalogue or the output folder.
    void SetUp() override
    {
        ASSERT_TRUE(QFile::copy(QStringLiteral(LUMIVEX_RUNTIME_DIR "/Hip.csv"),
                                work.filePath(QStringLiteral("Hip.csv"))));
        // Output goes to a folder of its own, so listing it shows what the command left there
        // without the catalogue copy mixed in.
        ASSERT_TRUE(QDir(work.path()).mkdir(QStringLiteral("out")));
    }

    // The program runs in the given folder, or in the work folder when none is given.
    ProgramRun run(const QStringList& arguments, const QString& folder = {})
    {
        QProcess process;
        // Starting from the full system environment keeps settings such as PATH; only the
        // variables removed below are withheld from the child.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        // As in a container or a cron job: no desktop session's runtime folder.
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(folder.isEmpty() ? work.path() : folder);
        process.start(QStringLiteral(LUMIVEX_VIEWER_PATH), arguments);
        // The limit is 60 seconds. False also covers a program that could not be started.
        if (!process.waitForFinished(60000))
            return ProgramRun{};
        // An exit code means something only after a normal exit, so a crash is reported as -1.
        return ProgramRun{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                          QString::fromUtf8(process.readAllStandardError())};
    }

    // The path lies under the work folder even when the program is run in another one, as the
    // missing-catalogue test does.
    QString out(const QString& name) const { return work.filePath(QStringLiteral("out/") + name); }

    QTemporaryDir work;
};

struct WrittenCase {
    const char* name;
    QStringList arguments;  // the file argument is "FILE"
    const char* fileName;
    const char* titleOnPage;  // for PDF; empty otherwise
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from ExportCommandLine.
class WrittenByCommand : public ExportCommandLine, public ::testing::WithParamInterface<WrittenCase> {};

TEST_P(WrittenByCommand, ExitZeroWithTheFileWritten)
{
    const WrittenCase& c = GetParam();
    QStringList arguments = c.arguments;
    // This replaces the text wherever it occurs inside an argument, not just whole arguments, so
    // no other argument in a case may contain FILE in capitals.
    arguments.replaceInStrings(QStringLiteral("FILE"), out(QString::fromUtf8(c.fileName)));
    const ProgramRun result = run(arguments);
    EXPECT_EQ(result.exitCode, 0) << result.stdErr.toStdString();
    EXPECT_TRUE(result.stdErr.isEmpty()) << result.stdErr.toStdString();
    // Comparing the whole listing also catches a temporary file left beside the result.
    EXPECT_EQ(testing::entriesOf(work.filePath(QStringLiteral("out"))),
              QStringList{QString::fromUtf8(c.fileName)});
    if (*c.titleOnPage) {
        EXPECT_TRUE(testing::pdfText(out(QString::fromUtf8(c.fileName)), 1, 1)
                        .contains(QString::fromUtf8(c.titleOnPage)));
    }
}

// Orion is asked for by abbreviation, Latin name, katakana, hiragana and half-width katakana. The
// PDF cases also look for the expected title in the page text, which would expose a command that
// succeeded with the wrong chart.
INSTANTIATE_TEST_SUITE_P(
    Commands, WrittenByCommand,
    ::testing::Values(
        WrittenCase{"OverviewByDefault", {"--export", "FILE"}, "north.pdf", "北天"},
        WrittenCase{
            "OrionByJapaneseName", {"--export", "FILE", "--chart", "オリオン"}, "o.pdf", "オリオン座 Orion"},
        WrittenCase{"OrionSvgByAbbreviation", {"--export", "FILE", "--chart", "ORI"}, "o.svg", ""},
        WrittenCase{"PngByLatinName", {"--export", "FILE", "--chart", "Orion"}, "o.png", ""},
        // Read as the search field reads names.
        WrittenCase{
            "OrionByHiragana", {"--export", "FILE", "--chart", "おりおん"}, "o.pdf", "オリオン座 Orion"},
        WrittenCase{
            "OrionByHalfWidthKatakana", {"--export", "FILE", "--chart", "ｵﾘｵﾝ"}, "o.pdf", "オリオン座 Orion"},
        WrittenCase{
            "GreatBearByKanji", {"--export", "FILE", "--chart", "大熊座"}, "u.pdf", "おおぐま座 Ursa Major"}),
    lumivex::testing::CaseName{});

TEST_F(ExportCommandLine, AnUnwritableFileExitsOneWithOneLineAndLeavesNothing)
{
    // Only the out folder exists, so the missing folder inside it makes the write fail. The empty
    // listing at the end also shows that the command didn't create that folder.
    const ProgramRun result = run({QStringLiteral("--export"), out(QStringLiteral("missing/chart.pdf"))});
    EXPECT_EQ(result.exitCode, 1);
    // Trimming drops the closing line break, which would otherwise add an empty second entry.
    // Empty output still splits into one empty entry, so it is the text check below that rejects
    // silence.
    const QStringList lines = result.stdErr.trimmed().split(u'\n');
    ASSERT_EQ(lines.size(), 1) << result.stdErr.toStdString();
    EXPECT_TRUE(lines.front().contains(QStringLiteral("書き込めません"))) << lines.front().toStdString();
    EXPECT_TRUE(testing::entriesOf(work.filePath(QStringLiteral("out"))).isEmpty());
}

// The working folder is empty while the output path is valid, so the catalogue is the one thing
// lacking, and the error has to name it.
TEST_F(ExportCommandLine, AMissingCatalogueExitsOne)
{
    QTemporaryDir empty;
    const ProgramRun result =
        run({QStringLiteral("--export"), out(QStringLiteral("chart.pdf"))}, empty.path());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.stdErr.contains(QStringLiteral("Hip.csv"))) << result.stdErr.toStdString();
    EXPECT_TRUE(testing::entriesOf(work.filePath(QStringLiteral("out"))).isEmpty());
}

// Names the command must neither write through nor replace.
struct RefusedCase {
    const char* name;
    QStringList arguments;  // the file argument is "FILE"
    const char* fileName;
    // A lambda without captures converts to this plain function pointer, and symlink, mkfifo and
    // mkdir all return 0 on success, so their result is passed on as it is.
    int (*plant)(const QByteArray& at);  // 0 when done
    const char* reason;
};

class RefusedByCommand : public ExportCommandLine, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedByCommand, ExitOneWithOneLineAndTouchNothing)
{
    const RefusedCase& c = GetParam();
    // This file is what the symlink cases point at. The link text is relative, so it resolves in
    // the folder that holds the link.
    ASSERT_TRUE(testing::writeBytes(out(QStringLiteral("mine.txt")), testing::goodOldBytes(4000)));
    ASSERT_EQ(c.plant(QFile::encodeName(out(QString::fromUtf8(c.fileName)))), 0);
    // The snapshot has to come after planting and before the run; taken earlier, it would differ
    // because of the planted entry itself.
    const QStringList before = testing::folderSnapshot(work.filePath(QStringLiteral("out")));
    QStringList arguments = c.arguments;
    arguments.replaceInStrings(QStringLiteral("FILE"), out(QString::fromUtf8(c.fileName)));

    const ProgramRun result = run(arguments);
    EXPECT_EQ(result.exitCode, 1);
    const QStringList lines = result.stdErr.trimmed().split(u'\n');
    ASSERT_EQ(lines.size(), 1) << result.stdErr.toStdString();
    EXPECT_TRUE(lines.front().contains(QString::fromUtf8(c.reason))) << lines.front().toStdString();
    EXPECT_EQ(testing::folderSnapshot(work.filePath(QStringLiteral("out"))), before);
}

// DanglingSymlink points at a file that doesn't exist, so writing through the link would create
// elsewhere.png in the output folder. Opening a FIFO for writing normally waits for a reader; a
// program that did so would hit the time limit in run and come back as -1.
INSTANTIATE_TEST_SUITE_P(
    Targets, RefusedByCommand,
    ::testing::Values(RefusedCase{"SymlinkToOwnFile",
                                  {"--export", "FILE"},
                                  "link.pdf",
                                  [](const QByteArray& at) { return ::symlink("mine.txt", at.constData()); },
                                  "シンボリックリンク"},
                      RefusedCase{"AtlasThroughSymlink",
                                  {"--atlas", "FILE"},
                                  "atlas.pdf",
                                  [](const QByteArray& at) { return ::symlink("mine.txt", at.constData()); },
                                  "シンボリックリンク"},
                      RefusedCase{
                          "DanglingSymlink",
                          {"--export", "FILE", "--chart", "Ori"},
                          "new.png",
                          [](const QByteArray& at) { return ::symlink("elsewhere.png", at.constData()); },
                          "シンボリックリンク"},
                      RefusedCase{"Fifo",
                                  {"--export", "FILE"},
                                  "fifo.svg",
                                  [](const QByteArray& at) { return ::mkfifo(at.constData(), 0644); },
                                  "FIFO"},
                      RefusedCase{"Folder",
                                  {"--atlas", "FILE"},
                                  "folder.pdf",
                                  [](const QByteArray& at) { return ::mkdir(at.constData(), 0755); },
                                  "フォルダ"}),
    lumivex::testing::CaseName{});

struct FullDiskCase {
    const char* name;
    const char* option;
    const char* fileName;
};

class FullDiskByCommand : public ExportCommandLine, public ::testing::WithParamInterface<FullDiskCase> {};

TEST_P(FullDiskByCommand, ExitsOneWithOneLineAndKeepsTheGoodFile)
{
    // 1 MiB with 960 KiB taken leaves less than any of these exports needs.
    testing::SmallFileSystem disk(1024);
    // Skipping returns from the test body, so nothing below runs without the small file system.
    if (!disk.skipReason().isEmpty())
        GTEST_SKIP() << disk.skipReason().toStdString();
    const QString name = QString::fromUtf8(GetParam().fileName);
    const QString path = disk.filePath(name);
    // 1024 KiB less 960 KiB leaves at most 64 KiB, and the file system's own records take a share
    // of that.
    const QByteArray good = testing::goodOldBytes(960 * 1024);
    ASSERT_TRUE(testing::writeBytes(path, good));

    const ProgramRun result = run({QString::fromUtf8(GetParam().option), path});
    EXPECT_EQ(result.exitCode, 1);
    const QStringList lines = result.stdErr.trimmed().split(u'\n');
    ASSERT_EQ(lines.size(), 1) << result.stdErr.toStdString();
    EXPECT_TRUE(lines.front().contains(QStringLiteral("ディスクの空きが足りません")))
        << lines.front().toStdString();
    // The old file must keep its exact bytes, so an export that emptied it before finding the disk
    // full would fail here. The listing that follows rules out a partial file left under another
    // name.
    EXPECT_EQ(testing::readBytes(path), good);
    EXPECT_EQ(testing::entriesOf(disk.path()), QStringList{name});
}

INSTANTIATE_TEST_SUITE_P(Exports, FullDiskByCommand,
                         ::testing::Values(FullDiskCase{"Atlas", "--atlas", "atlas.pdf"},
                                           FullDiskCase{"Svg", "--export", "chart.svg"},
                                           FullDiskCase{"Png", "--export", "chart.png"}),
                         lumivex::testing::CaseName{});

struct BadCase {
    const char* name;
    QStringList arguments;
    const char* named;  // what the first line must name
};

class BadCommands : public ExportCommandLine, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadCommands, ExitTwoWithTheReasonThenTheUsageAndWriteNothing)
{
    QStringList arguments = GetParam().arguments;
    // Only arguments that contain OUT/ change; bare words such as Nowhere or more.pdf reach the
    // program as written.
    arguments.replaceInStrings(QStringLiteral("OUT/"), work.filePath(QStringLiteral("out/")));
    const ProgramRun result = run(arguments);
    EXPECT_EQ(result.exitCode, 2);
    const QStringList lines = result.stdErr.split(u'\n');
    // The output isn't trimmed here, so the reason and the heading, each ended by a line break,
    // already give three entries. Stopping on fewer keeps the indexing below within range.
    ASSERT_GT(lines.size(), 2) << result.stdErr.toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("lumivexmenu: "))) << result.stdErr.toStdString();
    EXPECT_TRUE(lines[0].contains(QString::fromUtf8(GetParam().named))) << result.stdErr.toStdString();
    EXPECT_EQ(lines[1], QStringLiteral("使い方:"));
    EXPECT_TRUE(result.stdErr.contains(QStringLiteral("lumivexmenu --export ファイル")))
        << result.stdErr.toStdString();
    EXPECT_TRUE(testing::entriesOf(work.filePath(QStringLiteral("out"))).isEmpty());
}

// For AtlasAsPng and JpegExport the expected text is only the end of the quoted path, because the
// part before it changes with the temporary folder. M42 names an object rather than a chart, so it
// must be refused like an unknown name.
INSTANTIATE_TEST_SUITE_P(
    Commands, BadCommands,
    ::testing::Values(BadCase{"NoFile", {"--export"}, "--export"},
                      BadCase{"UnknownChart", {"--export", "OUT/a.pdf", "--chart", "Nowhere"}, "「Nowhere」"},
                      BadCase{"AtlasAsPng", {"--atlas", "OUT/a.png"}, "a.png」"},
                      BadCase{"JpegExport", {"--export", "OUT/a.jpg"}, "a.jpg」"},
                      BadCase{"ChartWithoutExport", {"--chart", "Ori"}, "--export か --atlas"},
                      BadCase{"ChartOfAnObject", {"--export", "OUT/a.pdf", "--chart", "M42"}, "「M42」"},
                      BadCase{"StrayArgument", {"--export", "OUT/a.pdf", "more.pdf"}, "「more.pdf」"},
                      BadCase{"UnknownOption", {"--export", "OUT/a.pdf", "--force"}, "「--force」"}),
    lumivex::testing::CaseName{});

// Paths and names from the command line are echoed cleaned and cut: nothing
// reaches the terminal that could move the cursor, retitle the window, ring
// the bell or reverse the text.
struct HostileCase {
    const char* name;
    QStringList arguments;
    // 1 where the command line is accepted but the path can't be written, 2 where the command line
    // itself is refused.
    int exitCode;
};

class HostileArguments : public ExportCommandLine, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileArguments, EchoedWithoutControlsAndCapped)
{
    QStringList arguments = GetParam().arguments;
    arguments.replaceInStrings(QStringLiteral("OUT/"), work.filePath(QStringLiteral("out/")));
    const ProgramRun result = run(arguments);
    EXPECT_EQ(result.exitCode, GetParam().exitCode) << result.stdErr.toStdString();
    // Only the first line is examined, since a refused command line is followed by the usage text.
    const QString first = result.stdErr.section(u'\n', 0, 0);
    EXPECT_TRUE(first.startsWith(QStringLiteral("lumivexmenu: "))) << result.stdErr.toStdString();
    EXPECT_TRUE(lumivex::testing::isConsoleSafe(first));
    // The size counts UTF-16 units and includes the 13 of the "lumivexmenu: " prefix. The path
    // with 4000 letters can't meet this limit unless it is cut.
    EXPECT_LE(first.size(), 520) << first.toStdString();
    EXPECT_TRUE(testing::entriesOf(work.filePath(QStringLiteral("out"))).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Commands, HostileArguments,
    ::testing::Values(
        HostileCase{"EscapeInUnwritablePath", {"--export", "OUT/missing/\x1b[31m\x1b]0;T\a.pdf"}, 1},
        HostileCase{"OverrideInAtlasPath", {"--atlas", QStringLiteral("OUT/\u202Efdp.png")}, 2},
        HostileCase{"EscapeInChart", {"--export", "OUT/a.pdf", "--chart", "\x1b[2J\x1b[H"}, 2},
        HostileCase{"LongUnwritablePath",
                    {"--export", QStringLiteral("OUT/missing/") + QString(4000, QLatin1Char('d')) + ".pdf"},
                    1}),
    lumivex::testing::CaseName{});

}  // namespace
}  // namespace lumivex::render
