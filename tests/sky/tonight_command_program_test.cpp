/*
 * Runs the built viewer as a separate process and checks what --tonight prints and how it exits.
 * runProgram starts it in a new temporary folder and returns the exit code and both output
 * streams; cellsOfLineStarting then picks a tab-separated row by its first cell. A good request
 * must exit 0 with its tables on standard output, while a bad one must exit 2 with standard output
 * empty and the reason and usage on standard error.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace {

// The real program with --tonight: no conf.txt, no catalogue, no display,
// and a platform that would abort if a window were opened.
struct ProgramRun {
    int exitCode = -1;
    QString out;
    QString err;
};

ProgramRun runProgram(const QStringList& arguments)
{
    QTemporaryDir folder;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without either display variable the xcb platform plugin cannot connect, and Qt aborts when a
    // GUI application is created. That would show up as a crash exit below.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder.path());
    process.start(QStringLiteral(LUMIVEX_VIEWER_PATH), arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    return ProgramRun{process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                      QString::fromUtf8(process.readAllStandardError())};
}

// Compares the whole first cell, not a prefix, and returns the first match. No match gives an
// empty list, on which value(1) yields an empty string, so a missing row fails a comparison rather
// than indexing out of range.
QStringList cellsOfLineStarting(const QString& table, const QString& first)
{
    for (const QString& line : table.split(QLatin1Char('\n'))) {
        const QStringList cells = line.split(QLatin1Char('\t'));
        if (cells.value(0) == first)
            return cells;
    }
    return {};
}

// Tokyo, 2026-12-16: the facts agree with the reference table of
// night_facts_test.cpp (sunset 16:29:03, astronomical dusk 18:00:32, moonset
// 22:59:30 JST) to the printed minute; Orion and M42 are listed, Scorpius is not.
TEST(TonightCommandProgram, PrintsTheFactsAndTheListAsTabSeparatedText)
{
    const ProgramRun run = runProgram({QStringLiteral("--tonight"), QStringLiteral("2026-12-16")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("項目\t値\n")));
    EXPECT_EQ(cellsOfLineStarting(run.out, QStringLiteral("日の入り")).value(1), QStringLiteral("16:29"));
    // 18:00:32 must print as 18:01, so times are rounded to the nearest minute, not cut.
    EXPECT_EQ(cellsOfLineStarting(run.out, QStringLiteral("天文薄明の終わり")).value(1),
              QStringLiteral("18:01"));
    // 22:59:30 rounds either way within the minute the reference allows.
    const QString moonset = cellsOfLineStarting(run.out, QStringLiteral("月の入り")).value(1);
    EXPECT_TRUE(moonset == QStringLiteral("22:59") || moonset == QStringLiteral("23:00"))
        << moonset.toStdString();
    const QStringList titles = cellsOfLineStarting(run.out, QStringLiteral("名前"));
    EXPECT_EQ(titles.size(), 8);
    const QStringList orion = cellsOfLineStarting(run.out, QStringLiteral("オリオン座"));
    ASSERT_EQ(orion.size(), 8);
    EXPECT_EQ(orion[1], QStringLiteral("星座"));
    // Orion's label point (RA 5.5 h) transits a little after midnight, due south.
    EXPECT_EQ(orion[5], QStringLiteral("南"));
    EXPECT_FALSE(cellsOfLineStarting(run.out, QStringLiteral("M42 オリオン大星雲")).isEmpty());
    EXPECT_TRUE(cellsOfLineStarting(run.out, QStringLiteral("さそり座")).isEmpty());
}

TEST(TonightCommandProgram, PlaceAndZoneAreTaken)
{
    const ProgramRun run =
        runProgram({QStringLiteral("--tonight"), QStringLiteral("2026-03-20"), QStringLiteral("--place"),
                    QStringLiteral("0,0"), QStringLiteral("--timezone"), QStringLiteral("Etc/UTC")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // At 0, 0 the equinox Sun sets near 18:07 UTC (the equation of time puts noon at 12:07).
    const QString sunset = cellsOfLineStarting(run.out, QStringLiteral("日の入り")).value(1);
    // Ignoring --timezone would print about 03:07, nine hours later in Tokyo time; ignoring
    // --place would give Tokyo's sunset, which falls in the morning by UTC. Either breaks the 18:
    // prefix.
    EXPECT_TRUE(sunset.startsWith(QStringLiteral("18:"))) << sunset.toStdString();
}

TEST(TonightCommandProgram, BadArgumentsExitTwoWithTheReasonThenTheUsage)
{
    struct Case {
        const char* name;
        QStringList arguments;
        const char16_t* reasonStart;
    };
    // The arguments range from a missing value to well-formed ones that name nothing real, such as
    // 30 February. Only the start of each reason is compared, so the explanation after it can be
    // reworded.
    for (const Case& c :
         {Case{"no date", {QStringLiteral("--tonight")}, u"lumivexmenu: --tonight の後に"},
          Case{"not a date",
               {QStringLiteral("--tonight"), QStringLiteral("2026-02-30")},
               u"lumivexmenu: --tonight の「2026-02-30」"},
          Case{"time given",
               {QStringLiteral("--tonight"), QStringLiteral("2026-12-16 21:00")},
               u"lumivexmenu: --tonight の「2026-12-16 21:00」"},
          Case{"unknown option",
               {QStringLiteral("--tonight"), QStringLiteral("2026-12-16"), QStringLiteral("--at")},
               u"lumivexmenu: 知らないオプションです: 「--at」"},
          Case{"bad place",
               {QStringLiteral("--tonight"), QStringLiteral("2026-12-16"), QStringLiteral("--place"),
                QStringLiteral("north")},
               u"lumivexmenu: --place の「north」"},
          Case{"bad zone",
               {QStringLiteral("--tonight"), QStringLiteral("2026-12-16"), QStringLiteral("--timezone"),
                QStringLiteral("Mars/Olympus")},
               u"lumivexmenu: --timezone の「Mars/Olympus」"}}) {
        // Adds the case name to failures from this pass of the loop, which otherwise look alike.
        SCOPED_TRACE(c.name);
        const ProgramRun run = runProgram(c.arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.out.isEmpty());
        const QStringList lines = run.err.split(QLatin1Char('\n'));
        // At least three pieces must exist before lines[0] and lines[1] are read; a failure here
        // ends the test, so later cases are not run.
        ASSERT_GT(lines.size(), 2);
        EXPECT_TRUE(lines[0].startsWith(QString::fromUtf16(c.reasonStart))) << run.err.toStdString();
        EXPECT_EQ(lines[1], QStringLiteral("使い方:"));
        EXPECT_TRUE(run.err.contains(QStringLiteral("--tonight YYYY-MM-DD")));
    }
}

}  // namespace
