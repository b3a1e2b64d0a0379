/*
 * Opens the window on one damaged or odd Hip.csv per case and checks the stars kept, the console
 * line about skipped rows and the drawing of the charts. Both tests run the same body and differ
 * only in who reads the file: the window itself, or a read begun ahead of it. The console is
 * captured around the opening alone, so the later chart presses do not count towards the one line
 * allowed.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "app/window_in_folder.h"
#include "support/case_name.h"
#include "support/console_capture.h"
#include "support/qt_printers.h"

// Hip.csv as users may leave it: the window opens, rows that cannot be stars
// are skipped with one console line, and every chart draws.
namespace lumivex::app {
namespace {

using testing::kSmallCatalogue;

// Rows with an empty needed field count neither in stars nor in skipped, so the two need not add
// up to the rows in bytes.
struct CatalogueCase {
    const char* name;
    QByteArray bytes;
    std::size_t stars;  // rows drawn
    int skipped;        // rows reported as unreadable
    long firstSkippedLine;
};

// GoogleTest finds this overload through the type's namespace and prints the name instead of the
// raw bytes.
void PrintTo(const CatalogueCase& c, std::ostream* out)
{
    *out << c.name;
}

const QByteArray header = "HIP,,,,Vmag,RAdeg,DEdeg\n";

// Every byte of a literal, NUL bytes included.
template <std::size_t N>
QByteArray bytesOf(const char (&text)[N])
{
    // N includes the literal's closing NUL, which is dropped. Passing the length matters:
    // QByteArray built from a bare pointer would stop at the first NUL inside.
    return QByteArray(text, N - 1);
}

const CatalogueCase catalogueCases[] = {
    {"empty_file", "", 0, 0, 0},
    {"header_only", header, 0, 0, 0},
    {"rows_of_zero_to_six_fields",
     header + "\n1\n1,2\n1,2,3\n1,2,3,4\n1,,,,0.5\n1,,,,0.5,88.79\n7,,,,0.5,88.79,7.41\n", 1, 7, 2},
    {"magnitudes_that_are_not_numbers",
     header + "1,,,,abc,88.79,7.41\n2,,,,nan,88.79,7.41\n3,,,,inf,88.79,7.41\n4,,,,-inf,88.79,7.41\n"
              "5,,,,1e999,88.79,7.41\n6,,,,0x1p3,88.79,7.41\n7,,,,\"1,5\",88.79,7.41\n8,,,,0.5,88.79,7.41\n",
     1, 7, 2},
    {"coordinates_that_are_not_numbers",
     header + "1,,,,0.5,NaN,7.41\n2,,,,0.5,88.79,infinity\n3,,,,0.5,5h35m,7.41\n4,,,,0.5,88.79,-5°23′\n", 0,
     4, 2},
    {"coordinates_out_of_range",
     header + "1,,,,1.0,400,7.4\n2,,,,1.0,-30,7.4\n3,,,,1.0,88.8,95\n4,,,,1.0,88.8,-200\n"
              "5,,,,1.0,1e300,7.4\n6,,,,1.0,88.8,1e300\n7,,,,1.0,-1e300,-1e300\n",
     7, 0, 0},
    {"empty_fields_are_incomplete_not_unreadable",
     header + "1,,,,,88.79,7.41\n2,,,,0.5,,7.41\n3,,,,0.5,88.79,\n", 0, 0, 0},
    {"unterminated_quote_at_the_end", kSmallCatalogue + "9,,,,\"2.0,10,20\n10,,,,3.0,11,21\n", 3, 1, 5},
    {"nul_bytes",
     header + bytesOf("1\0,,,,0.5,88.79,7.41\n2,,,,0\0.5,78.63,-8.2\n\0\0\0\n3,,,,1.7,85.19,-1.94\n"), 2, 2,
     3},
    {"cr_only_line_ends", QByteArray(kSmallCatalogue).replace('\n', '\r'), 3, 0, 0},
    {"blank_line_at_the_end", kSmallCatalogue + "\n", 3, 1, 5},
};

class BadCatalogueTest : public ::testing::WithParamInterface<CatalogueCase>, public testing::WindowInFolder {
protected:
    void opensReportsSkippedRowsOnceAndDrawsEveryChart(testing::StarsFrom stars);
};

TEST_P(BadCatalogueTest, WindowOpensReportsSkippedRowsOnceAndDrawsEveryChart)
{
    opensReportsSkippedRowsOnceAndDrawsEveryChart(testing::StarsFrom::Window);
}

// As the program starts: the file is read while the window is made.
TEST_P(BadCatalogueTest, SoDoesTheWindowGivenStartUpsRead)
{
    opensReportsSkippedRowsOnceAndDrawsEveryChart(testing::StarsFrom::ReadAhead);
}

void BadCatalogueTest::opensReportsSkippedRowsOnceAndDrawsEveryChart(testing::StarsFrom stars)
{
    const CatalogueCase& c = GetParam();
    writeFile(QStringLiteral("Hip.csv"), c.bytes);

    // Must begin before openWindow, which is where the skipped rows are reported.
    testing::ConsoleCapture capture;
    openWindow({}, nullptr, stars);
    const testing::CapturedConsole console = capture.finish();

    ASSERT_TRUE(window);
    EXPECT_EQ(window->session().catalogue().stars().size(), c.stars);
    const QStringList lines = testing::consoleLines(console.out);
    if (c.skipped == 0) {
        EXPECT_TRUE(lines.isEmpty()) << console.out;
    } else {
        ASSERT_EQ(lines.size(), 1) << console.out;
        EXPECT_TRUE(lines[0].startsWith(u"Hip.csv")) << console.out;
        EXPECT_TRUE(lines[0].contains(QStringLiteral(" %1 行").arg(c.skipped))) << console.out;
        EXPECT_TRUE(lines[0].contains(QStringLiteral(" %1 行目").arg(c.firstSkippedLine))) << console.out;
    }

    // Holds for a catalogue without stars too, as in empty_file: the chart is more than its stars.
    EXPECT_GT(named<app::SceneCanvas>("canvas")->itemCount(), 0);
    // Detail charts across the sky: around Orion, across 0h, at the pole, in the south.
    for (const char* constellation : {"Orion", "Pegasus", "Ursa Minor", "Scorpius"}) {
        pressConstellation(constellation);
        ASSERT_NE(named<QFrame>("_frame"), nullptr) << constellation;
        EXPECT_GT(named<app::SceneCanvas>("canvasSeiza")->itemCount(), 0) << constellation;
        // Closes the detail chart, so the next constellation starts from the overview again.
        pressRedisplay();
        EXPECT_EQ(named<QFrame>("_frame"), nullptr) << constellation;
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogues, BadCatalogueTest, ::testing::ValuesIn(catalogueCases),
                         testing::CaseName());

}  // namespace
}  // namespace lumivex::app
