#include <gtest/gtest.h>

#include <ostream>

#include <QProcess>
#include <QTextStream>

#include "info/safe_text.h"
#include "support/case_name.h"

// Showing a flood of an answer must cost little beyond holding the text:
// the cleaner looks at a bounded head of it and keeps no per-line table.
// Each flood is measured in a process of its own.
namespace lumivex::info {
namespace {

struct FloodCase {
    const char* name;
};

void PrintTo(const FloodCase& c, std::ostream* out)
{
    *out << c.name;
}

// Room for the allocator and the sanitizers; far below one copy of the text.
constexpr qint64 kAllowedExtraKb = 4 * 1024;

class AnswerMemoryTest : public ::testing::TestWithParam<FloodCase> {};

TEST_P(AnswerMemoryTest, ShowingItAddsLittleToThePeak)
{
    QProcess probe;
    probe.start(QStringLiteral(LUMIVEX_ANSWER_PROBE_PATH), {QString::fromUtf8(GetParam().name)});
    ASSERT_TRUE(probe.waitForFinished(120'000)) << "the probe did not finish";
    ASSERT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();

    QTextStream report(probe.readAllStandardOutput());
    qint64 textKb = 0;
    qint64 beforeKb = 0;
    qint64 peakKb = 0;
    qint64 shownChars = 0;
    report >> textKb >> beforeKb >> peakKb >> shownChars;
    ASSERT_GT(textKb, 4'000);
    EXPECT_GT(shownChars, 0);
    EXPECT_LE(shownChars, kPanelAnswerChars);
    RecordProperty("extra_peak_kb", static_cast<int>(peakKb - beforeKb));
    EXPECT_LE(peakKb - beforeKb, kAllowedExtraKb) << "a text of " << textKb << " KB";
}

INSTANTIATE_TEST_SUITE_P(Floods, AnswerMemoryTest,
                         ::testing::Values(FloodCase{"newlines"}, FloodCase{"combining"}, FloodCase{"bidi"}),
                         testing::CaseName());

}  // namespace
}  // namespace lumivex::info
