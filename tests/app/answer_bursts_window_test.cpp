#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>
#include <algorithm>
#include <iostream>

#include "app/window_in_folder.h"
#include "info/safe_text.h"
#include "support/case_name.h"
#include "support/fake_http_server.h"
#include "support/service_faults.h"

// An answer streamed one character per event, in bursts of thousands of
// events: the panel ends with the same text as the whole answer shown at
// once. The longest time the window's thread was busy in one go is recorded
// and printed for the report, not asserted.
namespace lumivex::app {
namespace {

using testing::CannedResponse;
using testing::ServiceKind;

const QString orionHead = QStringLiteral("Orion,オリオン\n\n");

// Markdown of every kind the panel shows, repeated to `chars` characters.
QString markdownAnswer(qsizetype chars)
{
    const QString unit = QStringLiteral(
        "## 見どころ\n\n**ベテルギウス**は赤い星、*リゲル*は青白い星です。\n\n"
        "- 三つ星\n- 大星雲 `M42`\n\n1. 冬の夜\n2. 南の空\n\n> 狩人の神話。\n\n");
    QString text;
    text.reserve(chars + unit.size());
    while (text.size() < chars)
        text += unit;
    text.truncate(chars);
    return text;
}

QByteArray jsonText(const QString& text)
{
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.sliced(1, array.size() - 2);
}

// Each character an event of its own, `eventsPerChunk` events to a write.
CannedResponse oneCharacterEvents(const QString& answer, int eventsPerChunk)
{
    std::vector<QByteArray> chunks;
    QByteArray chunk;
    int inChunk = 0;
    for (const QChar c : answer) {
        chunk += R"(data: {"choices":[{"index":0,"delta":{"content":)" + jsonText(QString(c)) + "}}]}\n\n";
        if (++inChunk == eventsPerChunk) {
            chunks.push_back(std::move(chunk));
            chunk.clear();
            inChunk = 0;
        }
    }
    chunk += "data: [DONE]\n\n";
    chunks.push_back(std::move(chunk));
    return CannedResponse::stream("text/event-stream", std::move(chunks));
}

// The longest stretch between two turns of the event loop while it lives.
class LongestBlock {
public:
    LongestBlock()
    {
        ticks_.setTimerType(Qt::PreciseTimer);
        ticks_.setInterval(1);
        QObject::connect(&ticks_, &QTimer::timeout,
                         [this] { longestMs_ = std::max(longestMs_, sinceLast_.restart()); });
        sinceLast_.start();
        ticks_.start();
    }
    qint64 ms() const { return longestMs_; }

private:
    QTimer ticks_;
    QElapsedTimer sinceLast_;
    qint64 longestMs_ = 0;
};

struct Burst {
    const char* name;
    int events;
};

class AnswerBurstTest : public testing::WindowInFolder, public ::testing::WithParamInterface<Burst> {
protected:
    void SetUp() override
    {
        WindowInFolder::SetUp();
        writeFile(QStringLiteral("Hip.csv"), testing::kSmallCatalogue);
    }
    testing::FakeHttpServer server;
};

TEST_P(AnswerBurstTest, EndsWithTheWholeAnswerAsShownAtOnce)
{
    const QString answer = markdownAnswer(GetParam().events);
    server.enqueue(oneCharacterEvents(answer, 500));
    info::HttpOptions http = testing::quickHttpOptions();
    http.maxBodyBytes = 64 * 1024 * 1024;
    openWindow({QStringLiteral("openai"), QStringLiteral("gpt-4o-mini"), QString()},
               testing::plannerFor(ServiceKind::OpenAi, server, http));

    QElapsedTimer whole;
    whole.start();
    qint64 longestMs = 0;
    {
        LongestBlock block;
        pressConstellation("Orion");
        ASSERT_TRUE(waitForDescription(120'000));
        longestMs = block.ms();
    }
    RecordProperty("longest_block_ms", static_cast<int>(longestMs));
    RecordProperty("whole_ms", static_cast<int>(whole.elapsed()));
    std::cout << "[ figures  ] " << GetParam().events << " one-character events: longest block " << longestMs
              << " ms, whole answer " << whole.elapsed() << " ms\n";

    PanelTextView atOnce;
    atOnce.showText(PanelText{orionHead, info::panelSafeAnswer(answer), {}});
    EXPECT_EQ(panelText(), atOnce.toPlainText());
}

INSTANTIATE_TEST_SUITE_P(Sizes, AnswerBurstTest,
                         ::testing::Values(Burst{"FiveThousand", 5'000}, Burst{"TwentyThousand", 20'000},
                                           Burst{"TwoHundredThousand", 200'000}),
                         testing::CaseName());

}  // namespace
}  // namespace lumivex::app
