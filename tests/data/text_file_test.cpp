/*
 * Reads files of many kinds and checks that the result holds either the exact bytes or none, with
 * a reason for the refusal in nearly every such test. Each test builds what it needs in a
 * temporary folder owned by the fixture, then calls readWholeFile(), or readRegularFile() with a
 * byte limit. Suites with parameters cover contents that must survive unchanged and targets that
 * must be refused; single tests cover the limit itself, links and cutting a file at the limit.
 */
#include "data/text_file.h"
#include "data/catalogue_file.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

namespace lumivex::data {
namespace {

// GoogleTest makes a new fixture object for each test, so each has a folder of its own, removed
// with the object, and tests can reuse file names.
class TextFileTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running without a folder.
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

    // Only builds the path and creates nothing, which the test for a missing file relies on.
    std::string pathOf(const char* name) const { return folder_.filePath(name).toStdString(); }

    std::string write(const char* name, const std::string& bytes) const
    {
        const std::string path = pathOf(name);
        // Binary mode keeps line ends as given. The unnamed stream closes at the end of this
        // statement, so the bytes are in the file before the path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

private:
    QTemporaryDir folder_;
};

TEST_F(TextFileTest, MissingFileGivesNoBytesAndAReason)
{
    const FileRead read = readWholeFile(pathOf("Hip.csv"));
    EXPECT_FALSE(read.bytes.has_value());
    EXPECT_FALSE(read.error.empty());
}

TEST_F(TextFileTest, FolderGivesNoBytesAndAReason)
{
    const std::string path = pathOf("Hip.csv");
    ASSERT_TRUE(std::filesystem::create_directory(path));
    const FileRead read = readWholeFile(path);
    EXPECT_FALSE(read.bytes.has_value());
    EXPECT_FALSE(read.error.empty());
}

TEST_F(TextFileTest, UnreadableFileGivesNoBytesAndAReason)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser may read any file";
    const std::string path = write("conf.txt", "tool=openai\n");
    // The file still exists and its folder can still be searched, so it is the opening that fails,
    // not the lookup.
    std::filesystem::permissions(path, std::filesystem::perms::none);
    const FileRead read = readWholeFile(path);
    EXPECT_FALSE(read.bytes.has_value());
    EXPECT_FALSE(read.error.empty());
}

struct ContentCase {
    const char* name;
    std::string bytes;
};

void PrintTo(const ContentCase& c, std::ostream* out)
{
    *out << c.name;
}

// Adds only the parameter interface, because TextFileTest already derives from ::testing::Test and
// TestWithParam would bring in a second such base.
class TextFileContentTest : public TextFileTest, public ::testing::WithParamInterface<ContentCase> {};

TEST_P(TextFileContentTest, ReadsEveryByteUnchanged)
{
    const FileRead read = readWholeFile(write("data", GetParam().bytes));
    ASSERT_TRUE(read.bytes.has_value()) << read.error;
    EXPECT_EQ(*read.bytes, GetParam().bytes);
    EXPECT_TRUE(read.error.empty());
}

// The values run 0, 7, 14 and so on, wrap to 1 at index 36 and repeat every 251 bytes. As 251 is
// an odd prime, blocks of a power of two never line up with the pattern, so a lost or repeated
// block shows.
std::string repeatedPattern(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 7 % 251);
    return bytes;
}

// NulBytes gives its length because a string built from the literal alone would end at the first
// NUL. The 12 takes in the eleven characters written and the literal's own terminating NUL.
INSTANTIATE_TEST_SUITE_P(Files, TextFileContentTest,
                         ::testing::Values(ContentCase{"Empty", ""},
                                           ContentCase{"LineEndsKept", "a,b\r\nc\rd\n"},
                                           ContentCase{"NulBytes", std::string("1,a\0b,c\n\0\0\n", 12)},
                                           ContentCase{"NotUtf8", "caf\xE9\xFF\xFE"},
                                           ContentCase{"ByteOrderMarkKept", "\xEF\xBB\xBFtool=openai"},
                                           // Larger than one read, and not a whole number of reads.
                                           ContentCase{"SeveralReads", repeatedPattern(200'003)}),
                         testing::CaseName());

struct RefusedCase {
    const char* name;
    // Called with a path at which nothing exists yet; it must leave there the thing to be refused.
    std::function<void(const std::string& path)> make;
    std::size_t maxBytes;
    const char* reason;  // a part of the reason
};

void PrintTo(const RefusedCase& c, std::ostream* out)
{
    *out << c.name;
}

class RefusedFileTest : public TextFileTest, public ::testing::WithParamInterface<RefusedCase> {};

// A pipe, a device or an oversized file once blocked the program in open or
// read it until memory ran out; each must be refused at once and unread.
TEST_P(RefusedFileTest, GivesNoBytesAndSaysWhy)
{
    const std::string path = pathOf("target");
    GetParam().make(path);
    // Opening a pipe that has no writer normally blocks, so a lost check for pipes would show as a
    // test that hangs, not as one that fails.
    const FileRead read = readRegularFile(path, GetParam().maxBytes);
    EXPECT_FALSE(read.bytes.has_value());
    EXPECT_NE(read.error.find(GetParam().reason), std::string::npos) << read.error;
}

void writeBytes(const std::string& path, std::size_t count)
{
    std::ofstream(path, std::ios::binary) << std::string(count, 'x');
}

// Links are followed, so the reason names what the link leads to. The size limit is inclusive: 17
// bytes against 16 are refused here, while FileAtTheLimitIsReadWhole reads 16.
INSTANTIATE_TEST_SUITE_P(
    Files, RefusedFileTest,
    ::testing::Values(
        RefusedCase{"named_pipe", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); }, 1024,
                    "名前付きパイプ"},
        RefusedCase{"link_to_named_pipe",
                    [](const std::string& p) {
                        ::mkfifo((p + ".fifo").c_str(), 0600);
                        std::filesystem::create_symlink(p + ".fifo", p);
                    },
                    1024, "名前付きパイプ"},
        RefusedCase{"link_to_dev_zero",
                    [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }, 1024,
                    "デバイス"},
        RefusedCase{"dangling_link",
                    [](const std::string& p) { std::filesystem::create_symlink(p + ".gone", p); }, 1024,
                    "ファイルがありません"},
        RefusedCase{"folder", [](const std::string& p) { std::filesystem::create_directory(p); }, 1024,
                    "フォルダ"},
        RefusedCase{"one_byte_over_the_limit", [](const std::string& p) { writeBytes(p, 17); }, 16,
                    "大きすぎます (上限 16 バイト)"},
        RefusedCase{"sparse_4_gib",
                    [](const std::string& p) {
                        // resize_file() needs an existing file, so one byte is written first. The
                        // file then grows to 4,294,967,296 bytes, two over the limit in the
                        // expected reason, without that much data being written.
                        writeBytes(p, 1);
                        std::filesystem::resize_file(p, 4ULL << 30);
                    },
                    kMaxCatalogueFileBytes, "大きすぎます (上限 4294967294 バイト)"}),
    testing::CaseName());

TEST_F(TextFileTest, FileAtTheLimitIsReadWhole)
{
    const FileRead read = readRegularFile(write("data", std::string(16, 'x')), 16);
    ASSERT_TRUE(read.bytes.has_value()) << read.error;
    EXPECT_EQ(*read.bytes, std::string(16, 'x'));
}

TEST_F(TextFileTest, LinkToARegularFileIsRead)
{
    const std::string target = write("data", "tool=google\n");
    std::filesystem::create_symlink(target, pathOf("link"));
    const FileRead read = readRegularFile(pathOf("link"), 1024);
    ASSERT_TRUE(read.bytes.has_value()) << read.error;
    EXPECT_EQ(*read.bytes, "tool=google\n");
}

TEST_F(TextFileTest, KeepingTheStartCutsALargerFileAtTheLimit)
{
    // Ten bytes against a limit of four give the first four and no refusal; without the third
    // argument a file over the limit is refused.
    const FileRead read = readRegularFile(write("data", "0123456789"), 4, OverLimit::KeepTheStart);
    ASSERT_TRUE(read.bytes.has_value()) << read.error;
    EXPECT_EQ(*read.bytes, "0123");
}

TEST_F(TextFileTest, KeepingTheStartStillRefusesANamedPipe)
{
    // Must be fatal: if no pipe were made, the missing file would give no bytes either and the
    // test would pass without testing a pipe.
    ASSERT_EQ(::mkfifo(pathOf("credit.txt").c_str(), 0600), 0);
    const FileRead read = readRegularFile(pathOf("credit.txt"), 4096, OverLimit::KeepTheStart);
    EXPECT_FALSE(read.bytes.has_value());
}

}  // namespace
}  // namespace lumivex::data
