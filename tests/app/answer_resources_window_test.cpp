/*
 * Streams answers whose Markdown or HTML names outside resources, and checks that the panel turns
 * them into text. The fixture first makes a FIFO, a picture and a second HTTP server, because
 * their paths and address are known only at run time; each case then builds both its answer and
 * its expected text from them. Three traps catch a panel that follows a reference: FifoWatch sees
 * the pipe opened, the second server records requests, and a walk through the document finds image
 * fragments. The answer is shown twice, the second time without a new request.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTextBlock>
#include <atomic>
#include <chrono>
#include <thread>

#include "app/window_in_folder.h"
#include "support/case_name.h"
#include "support/fake_http_server.h"
#include "support/service_faults.h"

// An answer is outside text: whatever its Markdown or HTML names (a device,
// a pipe, a picture, an address), the panel shows the reference as text and
// never opens it.
namespace lumivex::app {
namespace {

using namespace std::chrono_literals;
using testing::CannedResponse;
using testing::ServiceKind;

QByteArray jsonText(const QString& text)
{
    // QJsonDocument holds an array or an object, not a bare string, so the text is wrapped in an
    // array and the two brackets are cut off again: a"b becomes ["a\"b"] and then "a\"b", with its
    // quotes and escapes kept.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.sliced(1, array.size() - 2);
}

CannedResponse streamedAnswer(const QString& text)
{
    // The whole answer travels in a single event, with the end marker as a second chunk; how the
    // answer is split plays no part in these tests.
    return CannedResponse::stream(
        "text/event-stream",
        {R"(data: {"choices":[{"index":0,"delta":{"content":)" + jsonText(text) + "}}]}\n\n",
         "data: [DONE]\n\n"});
}

// Watches a FIFO from another thread: a writer can open it only while a
// reader has it open, so any opening is seen. The writer's opening also
// lets a reader blocked in open() go on, so a panel that opens the FIFO
// fails the test instead of hanging it.
class FifoWatch {
public:
    explicit FifoWatch(QByteArray path) : path_(std::move(path))
    {
        // Started in the body rather than the initialiser list, so path_ and both flags are
        // initialised before the thread reads them.
        watcher_ = std::thread([this] {
            while (!stop_) {
                // With O_NONBLOCK, opening a FIFO for writing fails at once while nobody reads it.
                // A blocking open would wait there for a reader, and the join in the destructor
                // would then never return.
                const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    opened_ = true;
                    ::close(fd);
                }
                // A reader in a blocking open() waits until a writer comes, so trying about once a
                // millisecond is enough to meet it, without keeping a core busy.
                std::this_thread::sleep_for(1ms);
            }
        });
    }
    ~FifoWatch()
    {
        // The flag has to be set before the join, or the loop never ends. The join itself is
        // required: destroying a std::thread that is still joinable ends the program.
        stop_ = true;
        watcher_.join();
    }
    bool opened() const { return opened_; }

private:
    QByteArray path_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> opened_{false};
    std::thread watcher_;
};

// One case of the test. Both functions take the same three arguments so that the table can be
// static while the paths differ from run to run; lambdas without captures convert to these plain
// function pointers.
struct Reference {
    const char* name;
    // The answer, given the FIFO's path, a picture's path and an address on loopback.
    QString (*answer)(const QString& fifo, const QString& picture, const QString& address);
    // Text the panel must show in its place.
    QString (*shown)(const QString& fifo, const QString& picture, const QString& address);
};

const Reference references[] = {
    {"ImageOfTheZeroDevice",
     [](const QString&, const QString&, const QString&) { return QStringLiteral("前。![z](/dev/zero)後。"); },
     [](const QString&, const QString&, const QString&) { return QStringLiteral("z（画像: /dev/zero）"); }},
    {"ImageWithoutAltText",
     [](const QString& fifo, const QString&, const QString&) {
         // With no alternative text there is no label to put before the path, so the case asks
         // only that the path itself appears.
         return QStringLiteral("前。![](") + fifo + QStringLiteral(")後。");
     },
     [](const QString& fifo, const QString&, const QString&) { return fifo; }},
    {"ImageOfAFifo",
     [](const QString& fifo, const QString&, const QString&) {
         return QStringLiteral("![f](") + fifo + u')';
     },
     [](const QString& fifo, const QString&, const QString&) {
         return QStringLiteral("f（画像: ") + fifo + QStringLiteral("）");
     }},
    {"ImageOfALocalPicture",
     [](const QString&, const QString& picture, const QString&) {
         return QStringLiteral("## M42\n\n![大星雲](") + picture + QStringLiteral(")\n");
     },
     [](const QString&, const QString& picture, const QString&) {
         return QStringLiteral("大星雲（画像: ") + picture + QStringLiteral("）");
     }},
    {"ImageOnLoopback",
     [](const QString&, const QString&, const QString& address) {
         return QStringLiteral("![n](") + address + QStringLiteral("/n.png)");
     },
     [](const QString&, const QString&, const QString& address) {
         return QStringLiteral("n（画像: ") + address + QStringLiteral("/n.png）");
     }},
    {"HtmlImages",
     [](const QString& fifo, const QString& picture, const QString& address) {
         // Three images in one answer, as inline HTML and as an HTML block. Only the first tag is
         // compared as text; the loopback one is also covered by the check that the second server
         // got no request.
         return QStringLiteral("<img src=\"") + fifo + QStringLiteral("\"> <img src=\"") + picture +
                QStringLiteral("\">\n\n<p><img src=\"") + address + QStringLiteral("/h.png\"></p>\n");
     },
     [](const QString& fifo, const QString&, const QString&) {
         return QStringLiteral("<img src=\"") + fifo + QStringLiteral("\">");
     }},
    {"HtmlStyleSheet",
     [](const QString& fifo, const QString&, const QString&) {
         return QStringLiteral("<link rel=\"stylesheet\" href=\"") + fifo + QStringLiteral("\">\n\n本文。");
     },
     [](const QString&, const QString&, const QString&) { return QStringLiteral("本文。"); }},
    {"Links",
     [](const QString& fifo, const QString&, const QString& address) {
         // The expected text stops before the automatic link, so the wording shown for that one is
         // not compared.
         return QStringLiteral("[ファイル](file://") + fifo + QStringLiteral(") と [網](") + address +
                QStringLiteral("/l) と <") + address + QStringLiteral("/auto>");
     },
     [](const QString&, const QString&, const QString&) { return QStringLiteral("ファイル と 網 と"); }},
};

class AnswerResourcesTest : public testing::WindowInFolder, public ::testing::WithParamInterface<Reference> {
protected:
    void SetUp() override
    {
        WindowInFolder::SetUp();
        writeFile(QStringLiteral("Hip.csv"), testing::kSmallCatalogue);
        fifo = folder.filePath(QStringLiteral("pipe"));
        ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        picture = folder.filePath(QStringLiteral("M042_icon.png"));
        // A real picture that can be decoded: if the panel did load it, an image could appear in
        // the document, which a broken file might hide.
        QImage dot(4, 4, QImage::Format_RGB32);
        dot.fill(Qt::red);
        ASSERT_TRUE(dot.save(picture));
        address = elsewhere.baseUrl();
    }

    testing::FakeHttpServer server;
    testing::FakeHttpServer elsewhere;  // must never be asked
    QString fifo;
    QString picture;
    QString address;
};

TEST_P(AnswerResourcesTest, ShowsTheReferenceAsTextAndOpensNothing)
{
    // Only one answer is queued, for the first press; the second showing has to do without the
    // service.
    server.enqueue(streamedAnswer(GetParam().answer(fifo, picture, address)));
    openWindow({QStringLiteral("openai"), QStringLiteral("gpt-4o-mini"), QString()},
               testing::plannerFor(ServiceKind::OpenAi, server));
    // Watching starts before the press that brings the answer, so the first layout is covered, and
    // goes on until the test ends.
    FifoWatch watch(QFile::encodeName(fifo));

    pressConstellation("Orion");
    ASSERT_TRUE(waitForDescription());
    // Laid out and painted, as the reader sees it; then shown again from the answers file.
    named<app::PanelTextView>("textM")->viewport()->repaint();
    // Lets the event loop run, so that a load started late by layout or painting would still
    // happen before the checks.
    QTest::qWait(50);
    pressRedisplay();
    pressConstellation("Orion");
    named<app::PanelTextView>("textM")->viewport()->repaint();
    QTest::qWait(50);

    EXPECT_FALSE(watch.opened());
    EXPECT_TRUE(elsewhere.requests().empty());
    // Exactly one request for two showings: the second one did not ask the service again.
    EXPECT_EQ(server.requests().size(), 1u);
    const QString shown = panelText();
    EXPECT_TRUE(shown.contains(GetParam().shown(fifo, picture, address))) << shown.toStdString();
    // A QTextDocument keeps a picture as a fragment with an image format, so looking at every
    // fragment finds one even where the plain text looks right.
    for (QTextBlock block = named<app::PanelTextView>("textM")->document()->begin(); block.isValid();
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it)
            EXPECT_FALSE(it.fragment().charFormat().isImageFormat()) << it.fragment().text().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, AnswerResourcesTest, ::testing::ValuesIn(references), testing::CaseName());

}  // namespace
}  // namespace lumivex::app
