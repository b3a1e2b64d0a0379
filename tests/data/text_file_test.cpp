#include "data/text_file.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

namespace lumivex::data {
namespace {

class TextFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

    std::string pathOf(const char* name) const { return folder_.filePath(name).toStdString(); }

    std::string write(const char* name, const std::string& bytes) const
    {
        const std::string path = pathOf(name);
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

class TextFileContentTest : public TextFileTest, public ::testing::WithParamInterface<ContentCase> {};

TEST_P(TextFileContentTest, ReadsEveryByteUnchanged)
{
    const FileRead read = readWholeFile(write("data", GetParam().bytes));
    ASSERT_TRUE(read.bytes.has_value()) << read.error;
    EXPECT_EQ(*read.bytes, GetParam().bytes);
    EXPECT_TRUE(read.error.empty());
}

std::string repeatedPattern(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 7 % 251);
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(Files, TextFileContentTest,
                         ::testing::Values(ContentCase{"Empty", ""},
                                           ContentCase{"LineEndsKept", "a,b\r\nc\rd\n"},
                                           ContentCase{"NulBytes", std::string("1,a\0b,c\n\0\0\n", 12)},
                                           ContentCase{"NotUtf8", "caf\xE9\xFF\xFE"},
                                           ContentCase{"ByteOrderMarkKept", "\xEF\xBB\xBFtool=openai"},
                                           // Larger than one read, and not a whole number of reads.
                                           ContentCase{"SeveralReads", repeatedPattern(200'003)}),
                         testing::CaseName());

}  // namespace
}  // namespace lumivex::data
