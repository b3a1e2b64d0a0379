/*
 * Loads star catalogues from files written into a temporary folder and compares the result with
 * the values the files were made from. The load reads in blocks of a size the test picks and calls
 * a hook after a block, through which a test can change the file in mid-reading. It must then give
 * one whole version of the file, or no catalogue and the reason as text. Files that aren't regular
 * or are too large must be refused, both by a direct load and by a read-ahead.
 */
#include "data/catalogue_file.h"
#include "data/catalogue_read_ahead.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace lumivex::data {
namespace {

constexpr std::string_view kMadeUpHeader = "HIP,Name,Const,Spectral,Vmag,RAdeg,DEdeg";

// MadeUpRow n of a made-up catalogue; `version` tells two versions of the file apart.
struct MadeUpRow {
    double magnitude;
    double raDeg;
    double decDeg;
};

// Row 100 of version 1 has magnitude 10 / 10 + 1 = 2.0, RA 100.25 and declination 100 - 85 + 0.5 =
// 15.5. The version moves only the magnitude, but it does so in each row, so a single row left
// from another version shows. RA stays within 0.25..359.25 and declination within -84.5..84.5.
MadeUpRow madeUpRow(int n, int version)
{
    return MadeUpRow{(n % 90) / 10.0 + version, (n % 360) + 0.25, (n % 170) - 85 + 0.5};
}

// Every value has at most two decimals, so the text gives them exactly.
std::string madeUpCatalogue(int rows, int version, std::string_view lineEnd = "\n")
{
    std::string text(kMadeUpHeader);
    text += lineEnd;
    char line[96];
    for (int n = 1; n <= rows; ++n) {
        const MadeUpRow row = madeUpRow(n, version);
        // The columns between the number and the magnitude stay empty: row 100 of version 1 is
        // "100,,,,2.00,100.25,15.50".
        std::snprintf(line, sizeof line, "%d,,,,%.2f,%.2f,%.2f", n, row.magnitude, row.raDeg, row.decDeg);
        text += line;
        // The last row is ended too, so that a test can append further rows to the text as it
        // stands.
        text += lineEnd;
    }
    return text;
}

// Whether the catalogue holds exactly rows 1..rows of `version`, in order.
::testing::AssertionResult holdsVersion(const StarCatalogue& catalogue, int rows, int version)
{
    // rowCount includes the header record, hence one more than the stars. Checking both sizes
    // first also keeps the indexing below in range.
    if (catalogue.rowCount() != static_cast<std::size_t>(rows) + 1 ||
        catalogue.stars().size() != static_cast<std::size_t>(rows))
        return ::testing::AssertionFailure()
               << catalogue.rowCount() << " records, " << catalogue.stars().size() << " stars; " << rows
               << " rows of version " << version << " wanted";
    for (int n = 1; n <= rows; ++n) {
        const CatalogueStar& star = catalogue.stars()[static_cast<std::size_t>(n - 1)];
        const MadeUpRow row = madeUpRow(n, version);
        // Exact comparison is meant: the reader must give the very doubles the row was made from.
        if (star.magnitude != row.magnitude || star.raDeg != row.raDeg || star.decDeg != row.decDeg)
            return ::testing::AssertionFailure() << "row " << n << " is not that of version " << version;
    }
    if (catalogue.malformedRows() != 0 || catalogue.incompleteRows() != 0)
        return ::testing::AssertionFailure() << "rows counted as faulty";
    return ::testing::AssertionSuccess();
}

// Gives each test a temporary folder of its own, removed with the fixture, so the tests can all
// use the same file name.
class CatalogueLoadTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

    std::string pathOf(const char* name) const { return folder_.filePath(name).toStdString(); }

    std::string write(const char* name, const std::string& bytes) const
    {
        const std::string path = pathOf(name);
        // Binary mode keeps the line ends as given. The unnamed stream is closed at the end of
        // this statement, so the bytes are in the file before a test opens it.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

private:
    QTemporaryDir folder_;
};

struct CatalogueBlockCase {
    const char* name;
    std::size_t blockBytes;
    std::string_view lineEnd;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name in its messages
// instead of the raw bytes.
void PrintTo(const CatalogueBlockCase& c, std::ostream* out)
{
    *out << c.name;
}

class CatalogueBlockSizeTest : public CatalogueLoadTest,
                               public ::testing::WithParamInterface<CatalogueBlockCase> {};

TEST_P(CatalogueBlockSizeTest, ReadsEveryRowWhereverTheBlocksEnd)
{
    constexpr int kRowsRead = 2'000;
    const std::string path = write("Hip.csv", madeUpCatalogue(kRowsRead, 0, GetParam().lineEnd));
    // The empty second member means no hook: nothing touches the file during this load.
    const CatalogueFileLoad load = loadCatalogueFile(path, {GetParam().blockBytes, {}});
    ASSERT_TRUE(load.catalogue.has_value()) << load.error;
    EXPECT_TRUE(holdsVersion(*load.catalogue, kRowsRead, 0));
}

// One-byte blocks part every "\r\n", so the two bytes must still count as one row end across
// blocks. Thirteen bytes is less than the shortest row, 21 bytes without its line end, so no row
// fits in one block.
INSTANTIATE_TEST_SUITE_P(
    Blocks, CatalogueBlockSizeTest,
    ::testing::Values(CatalogueBlockCase{"OneByte", 1, "\n"}, CatalogueBlockCase{"OneByteCrLf", 1, "\r\n"},
                      CatalogueBlockCase{"SevenBytesCr", 7, "\r"},
                      CatalogueBlockCase{"ShorterThanARowCrLf", 13, "\r\n"},
                      CatalogueBlockCase{"Kilobyte", 1024, "\n"},
                      CatalogueBlockCase{"AsTheWindowReads", kCatalogueBlockBytes, "\r\n"}),
    testing::CaseName());

TEST_F(CatalogueLoadTest, RecordsLongerThanManyBlocksAreReadWhole)
{
    // A header of 20,000 bytes, and a row whose fields past the seventh run on as long.
    std::string text = std::string(kMadeUpHeader) + std::string(20'000, ',') + "\n";
    // At 64 bytes a block, this row and the header each run over more than 300 blocks. The plain
    // row after them shows that the reader finds its place again.
    text += "1,,,,2.50,30.00,-40.00," + std::string(20'000, 'x') + "\r\n";
    text += "2,,,,3.50,31.00,-41.00\n";
    const CatalogueFileLoad load = loadCatalogueFile(write("Hip.csv", text), {64, {}});
    ASSERT_TRUE(load.catalogue.has_value()) << load.error;
    EXPECT_EQ(load.catalogue->rowCount(), 3u);
    ASSERT_EQ(load.catalogue->stars().size(), 2u);
    EXPECT_EQ(load.catalogue->stars()[0].magnitude, 2.5);
    EXPECT_EQ(load.catalogue->stars()[1].decDeg, -41.0);
}

TEST_F(CatalogueLoadTest, QuotesFirstSeenInALaterBlockGoThroughTheGeneralReader)
{
    // The quoted field holds a comma, doubled quotes and a line break, so row 301 is one record on
    // two lines. The 300 rows before it fill over a hundred blocks of 64 bytes without a quote.
    const std::string text =
        madeUpCatalogue(300, 0) + "301,\"Alpha, \"\"the\"\"\nfirst\",,,1.50,10.00,-20.00\n";
    const CatalogueFileLoad load = loadCatalogueFile(write("Hip.csv", text), {64, {}});
    ASSERT_TRUE(load.catalogue.has_value()) << load.error;
    // The header, 300 plain rows and the quoted one; splitting at the quoted line break would give
    // one more.
    EXPECT_EQ(load.catalogue->rowCount(), 302u);
    ASSERT_EQ(load.catalogue->stars().size(), 301u);
    const CatalogueStar& last = load.catalogue->stars().back();
    EXPECT_EQ(last.magnitude, 1.5);
    EXPECT_EQ(last.raDeg, 10.0);
    EXPECT_EQ(last.decDeg, -20.0);
    EXPECT_EQ(load.catalogue->malformedRows(), 0);
}

TEST_F(CatalogueLoadTest, ReadAheadGivesTheFileAsWritten)
{
    const std::string path = write("Hip.csv", madeUpCatalogue(5'000, 2, "\r\n"));
    CatalogueReadAhead readAhead(path);
    EXPECT_EQ(readAhead.path(), path);
    const CatalogueFileLoad load = readAhead.take();
    ASSERT_TRUE(load.catalogue.has_value()) << load.error;
    EXPECT_TRUE(holdsVersion(*load.catalogue, 5'000, 2));
}

TEST_F(CatalogueLoadTest, LinkToARegularFileIsRead)
{
    const std::string target = write("stars.csv", madeUpCatalogue(10, 0));
    // What the link leads to decides: this one is read, while the link to a device among the
    // refused cases is not.
    std::filesystem::create_symlink(target, pathOf("Hip.csv"));
    const CatalogueFileLoad load = loadCatalogueFile(pathOf("Hip.csv"));
    ASSERT_TRUE(load.catalogue.has_value()) << load.error;
    EXPECT_TRUE(holdsVersion(*load.catalogue, 10, 0));
}

struct RefusedCatalogueCase {
    const char* name;
    // Puts the thing to be refused at the path; the "missing" case leaves the path empty.
    std::function<void(const std::string& path)> make;
    const char* reason;  // a part of the reason
};

void PrintTo(const RefusedCatalogueCase& c, std::ostream* out)
{
    *out << c.name;
}

class RefusedCatalogueTest : public CatalogueLoadTest,
                             public ::testing::WithParamInterface<RefusedCatalogueCase> {};

TEST_P(RefusedCatalogueTest, GivesNoCatalogueAndSaysWhy)
{
    const std::string path = pathOf("Hip.csv");
    GetParam().make(path);
    const CatalogueFileLoad load = loadCatalogueFile(path);
    EXPECT_FALSE(load.catalogue.has_value());
    EXPECT_NE(load.error.find(GetParam().reason), std::string::npos) << load.error;
}

// The same cases by way of the read-ahead, which must hand the failure and its reason on through
// take().
TEST_P(RefusedCatalogueTest, ReadAheadGivesNoCatalogueAndSaysWhy)
{
    const std::string path = pathOf("Hip.csv");
    GetParam().make(path);
    const CatalogueFileLoad load = CatalogueReadAhead(path).take();
    EXPECT_FALSE(load.catalogue.has_value());
    EXPECT_NE(load.error.find(GetParam().reason), std::string::npos) << load.error;
}

// A plain open for reading of a pipe without a writer waits for one, and /dev/zero never ends, so
// a loader that simply opened and read these would hang the test rather than fail it.
INSTANTIATE_TEST_SUITE_P(
    Files, RefusedCatalogueTest,
    ::testing::Values(
        RefusedCatalogueCase{"missing", [](const std::string&) {}, "ファイルがありません"},
        RefusedCatalogueCase{"named_pipe", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); },
                             "名前付きパイプ"},
        RefusedCatalogueCase{"link_to_dev_zero",
                             [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
                             "デバイス"},
        RefusedCatalogueCase{"folder", [](const std::string& p) { std::filesystem::create_directory(p); },
                             "フォルダ"},
        RefusedCatalogueCase{"sparse_4_gib",
                             [](const std::string& p) {
                                 std::ofstream(p, std::ios::binary) << 'x';
                                 // Sets the length without writing the bytes. 4 << 30 is
                                 // 4294967296, two bytes over the limit named in the reason.
                                 std::filesystem::resize_file(p, 4ULL << 30);
                             },
                             "大きすぎます (上限 4294967294 バイト)"}),
    testing::CaseName());

// What a writer does to the file after a block has been read, and what the
// catalogue must then hold: the whole of one version, never a mix.
struct CatalogueChangeCase {
    const char* name;
    int rowsBefore;
    // Changes the file at `path` after block `block`.
    std::function<void(const std::string& path, std::size_t block)> change;
    int rowsAfter;
    int versionAfter;
};

void PrintTo(const CatalogueChangeCase& c, std::ostream* out)
{
    *out << c.name;
}

// Three blocks make 1,536 bytes, well short of the files these tests start from, so a change after
// the third block falls in mid-reading.
constexpr std::size_t kSmallBlockBytes = 512;
constexpr int kChangedFileRows = 400;  // about 30 blocks

// Truncates and writes the same file instead of putting a new one in its place, so a reader that
// has it open sees the new bytes.
void rewriteFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

class CatalogueChangedWhileReadTest : public CatalogueLoadTest,
                                      public ::testing::WithParamInterface<CatalogueChangeCase> {};

TEST_P(CatalogueChangedWhileReadTest, HoldsOneWholeVersion)
{
    const CatalogueChangeCase& c = GetParam();
    const std::string path = write("Hip.csv", madeUpCatalogue(c.rowsBefore, 0));
    const CatalogueFileLoad load =
        loadCatalogueFile(path, {kSmallBlockBytes, [&](std::size_t block) { c.change(path, block); }});
    ASSERT_TRUE(load.catalogue.has_value()) << load.error;
    EXPECT_TRUE(holdsVersion(*load.catalogue, c.rowsAfter, c.versionAfter));
}

// Only onceAfterThirdBlock, after the third block of the first reading.
std::function<void(const std::string&, std::size_t)> onceAfterThirdBlock(
    std::function<void(const std::string&)> change)
{
    // Shared, because std::function copies the lambda and all copies must see the same flag.
    auto done = std::make_shared<bool>(false);
    return [change, done](const std::string& path, std::size_t block) {
        // Block 3 comes round again when the load starts over; the flag leaves the file alone
        // then, so that a later reading can succeed.
        if (block == 3 && !*done) {
            *done = true;
            change(path);
        }
    };
}

// The writers save version 1 over version 0: a reader that went on from
// where it was would mix the rows of both, or stop in the middle of a row.
INSTANTIATE_TEST_SUITE_P(
    Changes, CatalogueChangedWhileReadTest,
    ::testing::Values(
        CatalogueChangeCase{"TruncatedToFewerRows", kChangedFileRows,
                            onceAfterThirdBlock([](const std::string& p) {
                                // 100 rows take over 2,200 bytes, so the new end still lies ahead
                                // of the 1,536 bytes read. The five rows of the next case take
                                // about 150, which puts the end behind the reader.
                                rewriteFile(p, madeUpCatalogue(kChangedFileRows / 4, 1));
                            }),
                            kChangedFileRows / 4, 1},
        CatalogueChangeCase{
            "TruncatedBehindTheReader", kChangedFileRows,
            onceAfterThirdBlock([](const std::string& p) { rewriteFile(p, madeUpCatalogue(5, 1)); }), 5, 1},
        CatalogueChangeCase{"RewrittenInPlaceSameSize", kChangedFileRows,
                            onceAfterThirdBlock([](const std::string& p) {
                                // Read before the write, so that the time set below is later than
                                // the one the load began with. Magnitudes run 0.00..8.90 in
                                // version 0 and 1.00..9.90 in version 1, four characters each,
                                // which keeps the size the same.
                                const auto written = std::filesystem::last_write_time(p);
                                // Versions 0 and 1 have rows of the same length: only digits change.
                                std::fstream(p, std::ios::binary | std::ios::in | std::ios::out)
                                    << madeUpCatalogue(kChangedFileRows, 1);
                                // A save in the very clock tick the file was made in keeps its
                                // time; any later one, as here, moves it on.
                                std::filesystem::last_write_time(p, written + std::chrono::seconds(1));
                            }),
                            kChangedFileRows, 1},
        CatalogueChangeCase{"ExtendedWithMoreRows", kChangedFileRows,
                            onceAfterThirdBlock([](const std::string& p) {
                                // The new text also runs past the old end, so a load held to the
                                // length it first saw would lose rows.
                                rewriteFile(p, madeUpCatalogue(kChangedFileRows * 2, 1));
                            }),
                            kChangedFileRows * 2, 1},
        CatalogueChangeCase{"RowsAppended", kChangedFileRows, onceAfterThirdBlock([](const std::string& p) {
                                // The longer text begins with the very bytes already in the file,
                                // so cutting it at their length leaves rows 401 to 450. Nothing
                                // read before is altered here; only the end moves.
                                const std::string longer = madeUpCatalogue(kChangedFileRows + 50, 0);
                                std::ofstream(p, std::ios::binary | std::ios::app)
                                    << longer.substr(madeUpCatalogue(kChangedFileRows, 0).size());
                            }),
                            kChangedFileRows + 50, 0}),
    testing::CaseName());

// The reader keeps the file it opened: it reads the old one whole, or, seeing
// it unlinked, the new one whole.
TEST_F(CatalogueLoadTest, FileReplacedByRenameGivesOneWholeVersion)
{
    const std::string path = write("Hip.csv", madeUpCatalogue(kChangedFileRows, 0));
    // The new version is written in full under another name and then takes over the path in one
    // step. On POSIX a reader with the old file open keeps reading the old bytes.
    const auto replace = onceAfterThirdBlock([](const std::string& p) {
        rewriteFile(p + ".new", madeUpCatalogue(kChangedFileRows / 2, 1));
        std::filesystem::rename(p + ".new", p);
    });
    const CatalogueFileLoad load =
        loadCatalogueFile(path, {kSmallBlockBytes, [&](std::size_t block) { replace(path, block); }});
    ASSERT_TRUE(load.catalogue.has_value()) << load.error;
    // Rows mixed from the two versions satisfy neither side.
    EXPECT_TRUE(holdsVersion(*load.catalogue, kChangedFileRows, 0) ||
                holdsVersion(*load.catalogue, kChangedFileRows / 2, 1));
}

// The load must give up after a finite number of readings; one that started over without limit
// would never return from this test.
TEST_F(CatalogueLoadTest, FileThatNeverKeepsStillIsRefused)
{
    const std::string path = write("Hip.csv", madeUpCatalogue(kChangedFileRows, 0));
    int appended = 0;
    const CatalogueFileLoad load =
        loadCatalogueFile(path, {kSmallBlockBytes, [&](std::size_t) {
                                     // The block number is ignored: a row is added after each
                                     // block of each reading, numbered 401, 402 and so on, so the
                                     // file has always grown by the time a reading ends.
                                     std::ofstream(path, std::ios::binary | std::ios::app)
                                         << kChangedFileRows + ++appended << ",,,,1.00,2.00,3.00\n";
                                 }});
    EXPECT_FALSE(load.catalogue.has_value());
    EXPECT_NE(load.error.find("書き換えられました"), std::string::npos) << load.error;
}

}  // namespace
}  // namespace lumivex::data
